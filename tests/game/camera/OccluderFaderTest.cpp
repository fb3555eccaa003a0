// Nothing hides the player's racer: the line-of-sight test against a piece's box, and in a race
// a block put between the camera and the racer is drawn see-through while it stands there and
// gets its own material back once moved aside; the racer itself and the ground stay as they are.
#include <gtest/gtest.h>

#include <memory>

#include "../race/RaceFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/camera/OccluderFader.h"

using namespace engine;

namespace {

// Builds a piece's model matrix. Read from right to left, a point is scaled, then turned, then
// moved: with scale 10 at (0, 5, 0) the cube corner (0.5, 0.5, 0.5) lands on (5, 10, 5). Another
// order would skew the turned walls or shift their centres.
Matrix4 Placed(const Vector3& position, const Vector3& eulers, const Vector3& scale) {
    return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(Quat::Euler(eulers)) *
           glm::scale(Matrix4(1.0f), scale);
}

TEST(OccluderFaderGeometry, TheLineOfSightMeetsOnlyTheBoxesItPassesThroughOrStartsIn) {
    const Vector3 lo(-0.5f), hi(0.5f);  // a unit cube's own bounds
    struct Case {
        const char* what;
        Vector3 a, b;
        Matrix4 model;
        float clearance;
        bool meets;
    };
    // The near misses are worked out from the boxes. A line at z 8 passes 3 units beside a box
    // reaching to z 5, so a clearance of 4 catches it. The wall of 10 by 100 turned 45 degrees
    // reaches to z (50 + 5) × 0.707, about 38.9: the line at z 30 meets it and the one at z 45
    // does not.
    const Case cases[] = {
        {"straight through", {-50, 5, 0}, {50, 5, 0}, Placed({0, 5, 0}, {}, {10, 10, 10}), 0, true},
        {"passing beside",
         {-50, 5, 20},
         {50, 5, 20},
         Placed({0, 5, 0}, {}, {10, 10, 10}),
         0,
         false},
        {"beside but within the clearance",
         {-50, 5, 8},
         {50, 5, 8},
         Placed({0, 5, 0}, {}, {10, 10, 10}),
         4,
         true},
        {"stopping short of it",
         {-50, 5, 0},
         {-20, 5, 0},
         Placed({0, 5, 0}, {}, {10, 10, 10}),
         0,
         false},
        {"starting inside it (a cloud round the camera)",
         {0, 5, 0},
         {90, -40, 0},
         Placed({0, 5, 0}, {}, {60, 30, 40}),
         0,
         true},
        {"over a long thin wall",
         {-50, 40, 0},
         {50, 40, 0},
         Placed({0, 13, 0}, {}, {10, 26, 140}),
         0,
         false},
        {"through a wall turned 45 degrees",
         {-50, 5, 30},
         {50, 5, 30},
         Placed({0, 5, 0}, {0, 45, 0}, {10, 10, 100}),
         0,
         true},
        {"beside a turned wall's end",
         {-50, 5, 45},
         {50, 5, 45},
         Placed({0, 5, 0}, {0, 45, 0}, {10, 10, 100}),
         0,
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OccluderFader::SegmentMeetsBox(c.a, c.b, c.model, lo, hi, c.clearance), c.meets)
            << c.what;
}

class OccluderFaderTest : public RaceTest {
protected:
    // Searches the loaded scenes root by root and returns the first fader found, or null, which
    // the test reports as a missing component.
    static OccluderFader* Fader() {
        for (int i = 0; i < SceneManager::SceneCount(); ++i)
            for (GameObject* root : SceneManager::GetSceneAt(i)->RootObjects())
                if (auto* f = root->GetComponentInChildren<OccluderFader>(true))
                    return f;
        return nullptr;
    }
    static MeshRenderer* Block(const Vector3& at) {
        GameObject* go = GameObject::Create("Block");
        go->GetTransform()->SetPosition(at);
        go->GetTransform()->SetLocalScale(Vector3(12, 12, 12));
        go->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        // Each block gets a newly created opaque material, so comparing pointers later tells
        // whether a renderer still has its own.
        r->SetMaterial(Material::Create(Color(0.8f, 0.2f, 0.2f, 1)));
        return r;
    }
};

TEST_F(OccluderFaderTest, ABlockBetweenTheCameraAndTheRacerIsSeeThroughWhileItStandsThere) {
    LoadRace(0);
    StartRace();
    Seconds(1.0f);
    OccluderFader* fader = Fader();
    ASSERT_NE(fader, nullptr) << "the race camera has no fader";
    const Vector3 eye = Camera::Main()->GetTransform()->Position();
    const Vector3 racer = Player()->GetTransform()->Position();
    // The midpoint of the line from the camera to the racer, so the line runs through the block's
    // centre.
    MeshRenderer* between = Block(eye + (racer - eye) * 0.5f);
    // 120 units to the side, far more than the block's half width of 6, to serve as the untouched
    // counterpart.
    MeshRenderer* aside = Block(racer + Vector3(60, 0, 120));
    // Both materials are remembered before any frame runs with the blocks in place, because fading
    // gives a renderer a different material.
    const std::shared_ptr<Material> own = between->GetSharedMaterial();
    const std::shared_ptr<Material> asideOwn = aside->GetSharedMaterial();
    // Half a second, enough for the fade to settle within the tolerance checked below.
    Frames(30);

    EXPECT_TRUE(between->GetSharedMaterial()->m_transparent);
    EXPECT_NEAR(between->GetSharedMaterial()->m_color.a, fader->m_fadedAlpha, 0.01f);
    // Fading must not write into the original material, or every other renderer sharing it would
    // turn see-through too.
    EXPECT_FALSE(own->m_transparent) << "the block's own material is left as it was";
    EXPECT_EQ(aside->GetSharedMaterial(), asideOwn) << "a block out of the way is not touched";
    const int ground = Layers::NameToLayer("Ground");
    for (MeshRenderer* r : MeshRenderer::All()) {
        // Comparing roots takes in each renderer in the racer's hierarchy, however deep it hangs.
        if (r->GetTransform()->Root() == Player()->GetTransform()->Root()) {
            EXPECT_EQ(fader->AlphaOf(r), 1.0f) << "the racer itself: " << r->Name();
        }
        if (r->GetGameObject()->Layer() == ground) {
            // AlphaOf gives 1 for a renderer that is not faded, so a ground piece must stay at 1
            // even when it lies in the line of sight.
            EXPECT_EQ(fader->AlphaOf(r), 1.0f) << "the ground: " << r->Name();
        }
    }

    // Moved out of the way, it comes back with its own material.
    between->GetTransform()->SetPosition(racer + Vector3(60, 0, -120));
    // The way back takes time as well; the material is compared only once the block is fully
    // opaque again.
    Frames(30);
    // Compares pointers, so an opaque copy with the same colour would not do: the very same
    // material object has to return.
    EXPECT_EQ(between->GetSharedMaterial(), own);
    EXPECT_EQ(fader->AlphaOf(between), 1.0f);
}

}  // namespace
