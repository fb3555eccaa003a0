/*
 * Puts a racer's body through its colours, the loss of its hat and the switch between animation
 * and physics. The first test builds a bare body by hand; the others call MakeBed first, because
 * Racer reads the bed that MakeBed stores. They then act on the body or its racer and read the
 * outcome from the shared material, the hat's parent or the kinematic flags.
 */
#include "RacerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/racer/Hat.h"

using namespace engine;

namespace {

class RagdollTest : public RacerTest {};

TEST_F(RagdollTest, PlayerNumbersWrapOverTheMaterials) {
    GameObject* go = GameObject::Create("Body");
    // Kept inactive while the renderer and four materials are filled in, so that the body has them
    // by the time it is activated.
    go->SetActive(false);
    auto* body = go->AddComponent<Ragdoll>();
    GameObject* mesh = GameObject::Create("Mesh", go->GetTransform());
    body->m_renderer = mesh->AddComponent<MeshRenderer>();
    for (int i = 0; i < 4; ++i)
        body->m_materials.push_back(Material::Create(Color(float(i) / 4, 0, 0)));
    go->SetActive(true);
    struct Case {
        int player, material;
    };
    // With four materials, 5 wraps to 1 and 8 to 0. Player -1 must give 3, where C++'s % alone
    // would give -1.
    for (Case c : {Case{0, 0}, Case{3, 3}, Case{5, 1}, Case{8, 0}, Case{-1, 3}}) {
        body->SetColour(c.player);
        EXPECT_EQ(body->m_renderer->GetSharedMaterial(), body->m_materials[size_t(c.material)])
            << c.player;
    }
    // An empty list leaves nothing to wrap over, so the call must log an error that names it.
    LogCapture log;
    body->m_materials.clear();
    body->SetColour(1);
    EXPECT_TRUE(log.Contains("m_materials", LogLevel::Error));
}

TEST_F(RagdollTest, EachRacerWearsItsPlayerColour) {
    RacerTestBed::Settings s;
    s.racers = 3;
    MakeBed(s);
    for (int i = 0; i < 3; ++i) {
        Ragdoll* body = Racer(i)->GetRagdoll();
        Hat* hat = body->WornHat();
        ASSERT_NE(hat, nullptr);
        EXPECT_TRUE(hat->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(body->ColourRenderer()->GetSharedMaterial(), body->m_materials[size_t(i)])
            << "racer " << i;
    }
}

TEST_F(RagdollTest, AFansWindBlowsTheHatOff) {
    MakeBed();
    Ragdoll* body = Racer()->GetRagdoll();
    Hat* hat = body->WornHat();
    body->ApplyWindForce(Vector3(0.0f));
    EXPECT_TRUE(body->HatAttached()) << "no wind, no loss";
    int steps = 0;
    // The loss is random, so the loop blows until it happens; the cap ends the test if it never
    // does. At one chance in fifty, lasting 400 steps has a probability of about 0.0003.
    while (body->HatAttached() && steps < 2000) {
        body->ApplyWindForce(Vector3(10, 0, 0));
        ++steps;
    }
    ASSERT_FALSE(body->HatAttached());
    EXPECT_LT(steps, 400) << "about one chance in fifty per step";
    EXPECT_EQ(hat->GetTransform()->Parent(), nullptr);
    auto* rb = hat->GetGameObject()->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    Frames(2);
    EXPECT_GT(rb->Velocity().x, 30.0f) << "blown along the wind";
    // The Ref turns false once the hat is destroyed, which the raw pointer could not show. 3.1
    // seconds are 186 frames, just past the limit.
    Ref<Hat> gone = hat;
    Seconds(3.1f);
    EXPECT_FALSE(gone) << "a blown-off hat goes after 3 seconds";
}

TEST_F(RagdollTest, AnimationMakesTheBodyKinematicAndTheRaceHandsItToPhysics) {
    MakeBed();
    Giraffe* g = Racer();
    Ragdoll* body = g->GetRagdoll();
    Rigidbody* torso = body->m_hipJoint->GetGameObject()->GetComponent<Rigidbody>();
    Rigidbody* root = body->GetGameObject()->GetComponent<Rigidbody>();
    EXPECT_TRUE(torso->IsKinematic()) << "the start screen's idle animation";
    EXPECT_TRUE(g->m_ragdollAnimator->Enabled());
    EXPECT_TRUE(g->m_ragdollAnimator->GetCurrentAnimatorStateInfo().IsName("Startscreenidle"));
    g->StopRagdollAnimation();
    EXPECT_FALSE(torso->IsKinematic());
    EXPECT_TRUE(root->IsKinematic()) << "the root rides on the racer";
    EXPECT_FALSE(g->m_ragdollAnimator->Enabled());
    g->FinishedRace();
    EXPECT_TRUE(torso->IsKinematic());
    EXPECT_TRUE(g->m_ragdollAnimator->GetCurrentAnimatorStateInfo().IsName("Winloop"));
}

}  // namespace
