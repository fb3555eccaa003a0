// The course's cyclic hazards: the crusher's kill frame and shake, the fan's timeline and cycle
// value, the oscillating and spinning bodies, the swing.
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "TestMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraShake.h"
#include "game/course/Crusher.h"
#include "game/course/CrusherComponent.h"
#include "game/course/IntermittantFan.h"
#include "game/course/OscillateRigidbody.h"
#include "game/course/Rotate.h"
#include "game/course/RotateRigidbody.h"
#include "game/course/Swing.h"
#include "game/racer/RacerFixture.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class CyclicObstaclesTest : public EngineTest {
protected:
    /// A crusher with one jaw and one kill volume (switched on first, as a scene would).
    Crusher* MakeCrusher(float frequency, float killTime, const Vector3& at = Vector3(0.0f)) {
        GameObject* root = GameObject::Create("Crusher");
        root->SetActive(false);
        root->GetTransform()->SetPosition(at);
        auto* crusher = root->AddComponent<Crusher>();
        crusher->m_frequency = frequency;
        crusher->m_killTime = killTime;
        crusher->m_magnitude = 10.0f;
        crusher->m_movementCurve1 = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        GameObject* jaw = GameObject::Create("Jaw", root->GetTransform());
        jaw->GetTransform()->SetLocalPosition(Vector3(0, 2, 0));
        crusher->m_mover1 = jaw->GetTransform();
        GameObject* kill = GameObject::Create("Kill", root->GetTransform());
        auto* box = kill->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        kill->AddComponent<CrusherComponent>()->m_triggerCollider = box;
        root->SetActive(true);
        return crusher;
    }
    static bool Live(Crusher* c) { return c->Components().at(0)->TriggerEnabled(); }
};

TEST_F(CyclicObstaclesTest, KillFrameRule) {
    struct Case {
        float v, last, kill;
        bool kills;
    };
    const Case cases[] = {
        {0.50f, 0.49f, 0.5f, true},   // reaches the kill value
        {0.52f, 0.49f, 0.5f, true},   // steps past it
        {0.49f, 0.48f, 0.5f, false},  // not yet
        {0.55f, 0.50f, 0.5f, false},  // already killed on the previous frame
        {0.01f, 0.98f, 0.99f, true},  // wrapped past 1 before reaching 0.99
        {0.30f, 0.20f, 0.0f, false},  // a kill time of 0 never kills ...
        {0.01f, 0.98f, 0.0f, false},  // ... not even across the wrap
    };
    for (const Case& c : cases)
        EXPECT_EQ(Crusher::IsKillFrame(c.v, c.last, c.kill), c.kills)
            << c.v << " after " << c.last << ", kill " << c.kill;
}

TEST_F(CyclicObstaclesTest, KillVolumesAreLiveOneFramePerCycle) {
    // At 50 frames per second every frame holds one physics step: live for exactly one frame.
    Crusher* crusher = MakeCrusher(0.5f, 0.5f);
    std::vector<int> liveFrames;
    for (int f = 1; f <= 300; ++f) {
        Engine::Get().Tick(0.02f);
        if (Live(crusher))
            liveFrames.push_back(f);
    }
    // Frame 50 is one second in: the cycle value reaches 0.5 there (or one frame later when the
    // sum of the steps falls just short), then every 2 seconds.
    ASSERT_EQ(liveFrames.size(), 3u);
    for (size_t i = 0; i < liveFrames.size(); ++i) {
        EXPECT_GE(liveFrames[i], 50 + int(i) * 100);
        EXPECT_LE(liveFrames[i], 51 + int(i) * 100);
    }
}

TEST_F(CyclicObstaclesTest, AtSixtyFramesAKillVolumeMeetsAPhysicsStep) {
    // A 60 fps frame sometimes runs no physics step; the volume waits for one before going off.
    Crusher* crusher = MakeCrusher(0.5f, 0.5f);
    int kills = 0, livePeriods = 0;
    bool wasLive = false;
    uint64_t stepsWhenLive = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        Engine::Get().Tick(FRAME);
        kills += crusher->KilledThisFrame() ? 1 : 0;
        const bool live = Live(crusher);
        if (live && !wasLive)
            stepsWhenLive = Engine::Get().FixedStepCount();
        if (!live && wasLive) {
            ++livePeriods;
            EXPECT_GT(Engine::Get().FixedStepCount(), stepsWhenLive)
                << "gone before any step tested it";
        }
        wasLive = live;
    }
    EXPECT_EQ(kills, 6);
    EXPECT_EQ(livePeriods, 6);
}

TEST_F(CyclicObstaclesTest, KillTimeZeroNeverKills) {
    Crusher* crusher = MakeCrusher(0.5f, 0.0f);
    for (int f = 0; f < 60 * 5; ++f) {
        Frames(1);
        ASSERT_FALSE(Live(crusher)) << "frame " << f;
    }
}

TEST_F(CyclicObstaclesTest, JawsFollowTheirCurveAndTheCycleValueWraps) {
    Crusher* crusher = MakeCrusher(0.5f, 0.5f);
    crusher->m_phase = 0.25f;
    Frames(30);  // half a second: a quarter cycle, plus the phase
    EXPECT_NEAR(crusher->GetCycleValue(), 0.5f, 0.01f);
    EXPECT_NEAR(crusher->m_mover1->LocalPosition().y, 2.0f + 0.5f * 10.0f, 0.15f);
    Frames(66);  // 1.6 s: 0.8 of a cycle, plus the phase, wraps to 0.05
    EXPECT_NEAR(crusher->GetCycleValue(), 0.05f, 0.01f);
}

TEST_F(CyclicObstaclesTest, ShakeFallsOffWithTheCamerasDistance) {
    struct Case {
        float distance, factor;
    };
    for (Case c :
         {Case{0, 1}, Case{40, 1}, Case{50, 1}, Case{175, 0.5f}, Case{300, 0}, Case{900, 0}})
        EXPECT_NEAR(Crusher::ShakeFactor(c.distance), c.factor, 1e-5f) << c.distance;

    // A live camera 175 units away gets half of the crusher's intensity for 0.6 seconds.
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetPosition(Vector3(175, 0, 0));
    auto* shake = camera->AddComponent<CameraShake>();
    Crusher* crusher = MakeCrusher(0.5f, 0.5f);
    crusher->m_cameraShakeIntensity = 2.0f;
    while (!crusher->KilledThisFrame())
        Frames(1);
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_NEAR(shake->intensity, 1.0f, 1e-4f);
    EXPECT_NEAR(shake->totalTime, Crusher::SHAKE_DURATION, 1e-6f);
}

TEST_F(CyclicObstaclesTest, OnlyARacerPartTwoLevelsDownIsCrushed) {
    Random::InitState(1);
    RacerTestBed* bed = RacerTestBed::Build({});
    Frames(2);
    Giraffe* racer = bed->RacerAt(0);
    Crusher* crusher = MakeCrusher(0.5f, 0.5f);
    Frames(1);
    CrusherComponent* volume = crusher->Components().at(0).Get();
    int seen = 0;
    volume->Init([&seen](Collider&) { ++seen; });

    // The bumper on the racer's root and a collider right under it are not crushed.
    GameObject* under = GameObject::Create("Under", racer->GetTransform());
    auto* underBox = under->AddComponent<BoxCollider>();
    volume->OnTriggerEnter(*racer->GetGameObject()->GetComponent<Collider>());
    volume->OnTriggerEnter(*underBox);
    EXPECT_EQ(racer->GetPlayState(), Giraffe::PlayState::PLAYING);
    EXPECT_EQ(seen, 2) << "the callback hears every collider";

    // A foot, deep in the racer's hierarchy, is.
    volume->OnTriggerEnter(*racer->Legs()[0]->m_footCollider.Get());
    EXPECT_EQ(racer->GetPlayState(), Giraffe::PlayState::RESPAWNING);
    EXPECT_EQ(racer->LastExplosionCause(), ExplosionCause::CRUSHER);
}

class FanTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("Fan");
        root->SetActive(false);
        m_fan = root->AddComponent<IntermittantFan>();
        GameObject* wind = GameObject::Create("Wind", root->GetTransform());
        m_box = wind->AddComponent<BoxCollider>();
        m_box->SetIsTrigger(true);
        GameObject* blades = GameObject::Create("Blades", root->GetTransform());
        m_blades = blades->AddComponent<Rotate>();
        m_blades->SetEnabled(false);
        GameObject* stream = GameObject::Create("Stream", root->GetTransform());
        m_stream = stream->AddComponent<ParticleSystem>();
        m_stream->SetEmissionEnabled(false);
        m_fan->m_fanCollider = m_box;
        m_fan->m_fanRotator = m_blades;
        m_fan->m_particleSystems.emplace_back(m_stream);
        root->SetActive(true);
    }
    /// Runs frames until `seconds` of game time have passed since the fan's first frame.
    void RunTo(float seconds) {
        while (Time::TimeSinceLevelLoad() < seconds - 1e-4f)
            Frames(1);
    }
    bool WindAway() const { return m_box->Center().y > 5000.0f; }

    IntermittantFan* m_fan = nullptr;
    BoxCollider* m_box = nullptr;
    Rotate* m_blades = nullptr;
    ParticleSystem* m_stream = nullptr;
};

TEST_F(FanTest, TimelineOfStreamBladesAndWind) {
    // On 3, off 3, advance 0.15, no delay: a 6 second period.
    struct Moment {
        float t;
        bool stream, wind;
    };
    const Moment moments[] = {
        {0.1f, true, true},   {2.8f, true, true},   {2.9f, true, false},  {3.1f, false, false},
        {5.8f, false, false}, {5.9f, true, false},  {6.05f, true, true},  {8.8f, true, true},
        {8.9f, true, false},  {9.1f, false, false}, {12.05f, true, true},
    };
    for (const Moment& m : moments) {
        RunTo(m.t);
        EXPECT_EQ(m_stream->EmissionEnabled(), m.stream) << "at " << m.t;
        EXPECT_EQ(m_blades->Enabled(), m.stream) << "at " << m.t;
        EXPECT_EQ(WindAway(), !m.wind) << "at " << m.t;
        EXPECT_EQ(m_fan->WindIsOn(), m.wind) << "at " << m.t;
    }
}

TEST_F(FanTest, CycleValueCountsTheRestDown) {
    RunTo(2.0f);
    EXPECT_EQ(m_fan->GetCycleValue(), 0.0f) << "blowing";
    RunTo(3.0f + 2 * FRAME);
    EXPECT_NEAR(m_fan->GetCycleValue(), 3.0f, 0.05f) << "just after the blades stop";
    RunTo(5.8f);
    EXPECT_NEAR(m_fan->GetCycleValue(), 0.2f, 0.05f);
    EXPECT_GE(m_fan->GetCycleValue(), 0.15f - 1e-3f);
    RunTo(5.9f);
    EXPECT_EQ(m_fan->GetCycleValue(), 0.0f) << "the stream has started again";
}

TEST_F(FanTest, AnInitialDelayHoldsTheFirstStream) {
    Engine::Get().Reset();
    GameObject* root = GameObject::Create("Fan");
    root->SetActive(false);
    auto* fan = root->AddComponent<IntermittantFan>();
    auto* blades = GameObject::Create("Blades", root->GetTransform())->AddComponent<Rotate>();
    blades->SetEnabled(false);
    fan->m_fanRotator = blades;
    fan->m_initialDelay = 1.0f;
    root->SetActive(true);
    RunTo(0.9f);
    EXPECT_FALSE(blades->Enabled());
    RunTo(1.1f);
    EXPECT_TRUE(blades->Enabled());
}

class MovingBodyTest : public EngineTest {
protected:
    GameObject* Body(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<BoxCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(1000.0f);
        return go;
    }
};

TEST_F(MovingBodyTest, ClampedOscillationDwellsAtTheClamp) {
    struct Case {
        float angle, offset;
    };
    const float pi = Mathf::PI;
    for (Case c : {Case{pi / 2, 10}, Case{pi / 6, 10}, Case{std::asin(0.2f), 8}, Case{0, 0},
                   Case{3 * pi / 2, -10}})
        EXPECT_NEAR(OscillateRigidbody::Offset(c.angle, 40, -10, 10), c.offset, 1e-4f) << c.angle;
    EXPECT_NEAR(OscillateRigidbody::Offset(pi / 2, 40, -3.4028235e38f, 3.4028235e38f), 40.0f, 1e-4f)
        << "unclamped";

    // Under physics: one cycle of 4 seconds spends most of each half at ±10.
    GameObject* go = Body("Slider");
    auto* osc = go->AddComponent<OscillateRigidbody>();
    osc->m_oscillationAxis = OscillateRigidbody::Axis::Z;
    osc->m_clampMin = -10.0f;
    osc->m_clampMax = 10.0f;
    go->SetActive(true);
    int atClamp = 0, frames = 0;
    float highest = 0.0f;
    for (; frames < 240; ++frames) {
        Frames(1);
        const float z = go->GetTransform()->Position().z;
        highest = std::max(highest, std::fabs(z));
        if (std::fabs(std::fabs(z) - 10.0f) < 0.3f)
            ++atClamp;
    }
    EXPECT_NEAR(highest, 10.0f, 0.3f);
    // |sin| exceeds 0.25 for 84% of the cycle.
    EXPECT_NEAR(float(atClamp) / float(frames), 0.84f, 0.05f);
    EXPECT_NEAR(go->GetTransform()->Position().x, 0.0f, 1e-3f) << "moves only along its axis";
    EXPECT_GE(osc->GetCycleValue(), 0.0f);
    EXPECT_LT(osc->GetCycleValue(), 2.0f * Mathf::PI);
}

TEST_F(MovingBodyTest, RotateCycleWrapsAt360) {
    struct Case {
        float in, out;
    };
    for (Case c : {Case{-30, 330}, Case{0, 0}, Case{359.5f, 359.5f}, Case{360, 0}, Case{725, 5},
                   Case{-720, 0}})
        EXPECT_NEAR(RotateRigidbody::WrapDegrees(c.in), c.out, 1e-3f) << c.in;

    GameObject* go = Body("Spinner");
    auto* spin = go->AddComponent<RotateRigidbody>();
    spin->m_rotationAxis = RotateRigidbody::Axis::Z;
    go->SetActive(true);
    Frames(60);
    EXPECT_NEAR(spin->GetCycleValue(), 90.0f, 2.0f);
    Frames(174);  // 3.9 s
    EXPECT_NEAR(spin->GetCycleValue(), 351.0f, 2.0f);
    Frames(12);  // 4.1 s: past a whole turn
    EXPECT_NEAR(spin->GetCycleValue(), 9.0f, 2.0f);
    // The body itself turns about its pivot at the set rate.
    EXPECT_NEAR(go->GetComponent<Rigidbody>()->AngularVelocity().z, 90.0f * Mathf::Deg2Rad, 1e-3f);
    ExpectNear(go->GetTransform()->Position(), Vector3(0.0f), 1e-3f);
}

TEST_F(MovingBodyTest, SwingTurnsAboutItsAxis) {
    GameObject* go = GameObject::Create("Swing");
    go->SetActive(false);
    auto* swing = go->AddComponent<Swing>();
    swing->m_oscillationAxis = Swing::Axis::X;
    swing->m_magnitude = 60.0f;
    swing->m_frequency = 0.25f;
    go->SetActive(true);
    Frames(60);  // a quarter of a swing: all the way out
    const Vector3 e = go->GetTransform()->EulerAngles();
    EXPECT_NEAR(e.x, 60.0f, 0.5f);
    EXPECT_NEAR(e.y, 0.0f, 0.01f);
    Frames(120);
    EXPECT_NEAR(go->GetTransform()->EulerAngles().x, 300.0f, 0.5f) << "and out the other way";
}

}  // namespace
