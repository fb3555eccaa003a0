/*
 * Fills the active scene with eight meshless hoppers, each carrying a spinning arm, then adds the
 * rendered course and the UI. The UI comes last because its caption hangs from the giraffe that
 * the course build returns. In a hopper, the sequence sets the upward speed and FixedUpdate turns
 * that speed into height.
 */
#include "demo/DemoScene.h"

#include "demo/RenderDemo.h"
#include "demo/UIDemo.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
/// Turns its object about up at a steady rate.
class DemoSpinner : public Component {
public:
    void Update() { GetTransform()->Rotate(Vector3(0, m_degreesPerSecond * Time::DeltaTime(), 0)); }
    float m_degreesPerSecond = 90.0f;
};

/// Hops its object up now and then, on a timed sequence.
class DemoHopper : public Component {
public:
    void Start() { StartSequence(Hop()); }
    void FixedUpdate() {
        m_velocity -= 9.81f * Time::DeltaTime();
        Vector3 p = GetTransform()->LocalPosition();
        p.y = std::max(0.0f, p.y + m_velocity * Time::DeltaTime());
        // The exact comparison works because the clamp yields 0.0f itself. Clearing the speed
        // stops gravity from piling up while the object rests.
        if (p.y == 0.0f)
            m_velocity = 0.0f;
        GetTransform()->SetLocalPosition(p);
    }
    Sequence Hop() {
        for (;;) {
            co_await WaitForSeconds(Random::Range(0.5f, 1.5f));
            // Replaces the speed rather than adding to it, so a hop that starts in mid-air cancels
            // the fall.
            m_velocity = Random::Range(2.0f, 5.0f);
        }
    }
    float m_velocity = 0.0f;
};
}  // namespace

namespace demo {

void BuildDemoScene() {
    for (int i = 0; i < 8; ++i) {
        GameObject* go = GameObject::Create("Hopper" + std::to_string(i));
        go->GetTransform()->SetPosition(Vector3(float(i) * 2.0f, 0.0f, 0.0f));
        go->AddComponent<DemoHopper>();
        GameObject* arm = GameObject::Create("Arm", go->GetTransform());
        arm->GetTransform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.5f));
        arm->AddComponent<DemoSpinner>()->m_degreesPerSecond = 45.0f * float(i + 1);
    }
    RenderDemoObjects objects = RenderDemo::Build();
    UIDemo::Build(objects.giraffe);
}

}  // namespace demo
