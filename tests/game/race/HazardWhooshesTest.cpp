// Close passes of moving hazards: a box swept past a listener at several distances and speeds.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/race/HazardWhooshes.h"

using namespace engine;

namespace {
class HazardWhooshesTest : public EngineTest {
protected:
    /// Slides a 10-unit box along x past the origin, `offset` units to its side, at `speed`;
    /// returns the speeds of the passes heard.
    std::vector<float> Sweep(float offset, float speed, const char* layer = "MovingObstacle") {
        GameObject* go = GameObject::Create("Sweeper");
        go->SetLayer(Layers::NameToLayer(layer));
        go->AddComponent<BoxCollider>()->SetSize({10, 10, 10});
        HazardWhooshes whooshes;
        std::vector<float> heard;
        const float dt = 1.0f / 60.0f;
        for (float x = -200.0f; x <= 200.0f; x += speed * dt) {
            go->GetTransform()->SetPosition({x, 0, offset});
            whooshes.Update({0, 0, 0}, dt, [&](const Vector3&, float s) { heard.push_back(s); });
        }
        Engine::DestroyImmediate(go);
        return heard;
    }
};
}  // namespace

TEST_F(HazardWhooshesTest, AFastClosePassWhooshesOnce) {
    struct Case {
        const char* what;
        float offset, speed;
        const char* layer;
        size_t passes;
    };
    const Case cases[] = {
        {"fast and close", 20.0f, 150.0f, "MovingObstacle", 1},
        {"fast and close, deadly", 20.0f, 150.0f, "Deadly", 1},
        {"fast but far", 200.0f, 150.0f, "MovingObstacle", 0},
        {"close but slow", 20.0f, 20.0f, "MovingObstacle", 0},
        {"not a hazard", 20.0f, 150.0f, "Default", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> heard = Sweep(c.offset, c.speed, c.layer);
        ASSERT_EQ(heard.size(), c.passes);
        for (float s : heard)
            EXPECT_NEAR(s, c.speed, 1.0f);
    }
}
