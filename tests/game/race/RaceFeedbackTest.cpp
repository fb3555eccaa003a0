// The race's feedback in the race scene as the game loads it: which sound each moment starts,
// heard through a capturing audio output; the player's switches silencing their groups; the
// haptic type of each moment with the haptics switch on and off; and a race that runs the same
// with or without any of it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/BufferAudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraShake.h"
#include "game/core/Bootstrap.h"
#include "game/course/Crusher.h"
#include "game/course/IntermittantFan.h"
#include "game/events/CourseEvents.h"
#include "game/events/RaceEvents.h"
#include "game/hud/AudioAutoButton.h"
#include "game/race/AutoPlayer.h"
#include "game/race/RaceFeedback.h"
#include "game/race/RaceSounds.h"
#include "game/services/Umbrella.h"
#include "game/services/audio/AudioAccess.h"
#include "game/services/haptics/HapticsAccess.h"
#include "game/services/haptics/HapticsBase.h"
#include "game/services/haptics/HapticsManager.h"

using namespace engine;
using TBHaptics::Haptics::HapticType;

namespace {

/// A haptics back-end that keeps the types it is asked for.
class RecordingHaptics final : public TBHaptics::Haptics::HapticsBase {
public:
    // The list is borrowed, not owned: it must stay alive for as long as Trigger can be called on
    // this back-end.
    explicit RecordingHaptics(std::vector<HapticType>* out) : m_out(out) {}
    // Answers true whatever the machine, so the types recorded do not depend on the device that
    // runs the tests.
    bool IsSupported() override { return true; }
    void Trigger(HapticType type) override { m_out->push_back(type); }

private:
    std::vector<HapticType>* m_out;
};

// Fixture that puts a capturing output in the audio system for the length of each test. Tests look
// at a sound in two ways: by the counts in SoundsStarted, and by the samples that reach m_capture.
class RaceFeedbackTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        TBCore::Umbrella::Instance().Clear();
        auto capture = std::make_unique<BufferAudioBackend>(AudioSystem::OUTPUT_FREQUENCY, true);
        // The raw pointer has to be taken before the move below, which hands the back-end to the
        // audio system and leaves `capture` null.
        m_capture = capture.get();
        m_previous = AudioSystem::Get().SetBackend(std::move(capture));
        // The report's fields are reached through a static call and can outlast a test. Dropping
        // "sounds" here lets a test expect exact counts, such as a single countdown beep.
        RunReport::Fields().erase("sounds");
    }
    void TearDown() override {
        // The capturing output comes back from this call and is dropped at once, so m_capture must
        // not be used from here on.
        AudioSystem::Get().SetBackend(std::move(m_previous));
        RaceTest::TearDown();
        TBCore::Umbrella::Instance().Clear();
        RunReport::Fields().erase("sounds");
    }
    static RaceFeedback* Feedback() { return RaceFeedback::Instance(); }
    /// Switches every racer off, so no footstep sounds unless a test raises one.
    static void Hush() {
        // Needs a loaded race. The racer objects stay in the list and can still be passed to
        // events, which is how later tests raise footfalls for racers that are switched off.
        for (const Ref<Giraffe>& g : Controller()->AllGiraffes())
            if (g)
                g->GetGameObject()->SetActive(false);
    }
    /// RMS level of what the output received over the next n frames.
    float LevelOver(int frames) {
        // Clearing first limits the measure to the next frames. Samples of 0.1 and -0.1 give
        // sqrt(0.02 / 2) = 0.1. Both stereo channels go into the one sum, so the level says
        // nothing about the side a sound comes from.
        m_capture->Clear();
        Frames(frames);
        const std::vector<float>& s = m_capture->Samples();
        double sum = 0.0;
        for (float x : s)
            sum += double(x) * x;
        // With nothing captured the level is 0, which avoids a division by zero.
        return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
    }
    // Needs a loaded race, which brings the audio service into being. A failed ASSERT returns from
    // this helper only; the calling test carries on.
    static void SetSwitches(bool music, bool sound) {
        TBCore::AudioAccess* audio = TBCore::Umbrella::Instance().Audio();
        ASSERT_NE(audio, nullptr);
        audio->SetMusicEnabled(music);
        audio->SetSFXEnabled(sound);
    }

    // Not owned: the audio system holds the object from SetUp until TearDown.
    BufferAudioBackend* m_capture = nullptr;
    // The output that was in use before the test, kept here so that TearDown can put it back.
    std::unique_ptr<AudioBackend> m_previous;
};

// A point a short way in front of the camera, where a placed sound plays at full level.
Vector3 NearCamera() {
    // Worked out afresh at each call, so events raised at different moments follow a camera that
    // has moved. Needs a main camera, hence a loaded race.
    Transform* t = Camera::Main()->GetTransform();
    return t->Position() + t->Forward() * 60.0f;
}

// A hazard of the course near the camera, switched off so it runs no cycle of its own: only the
// moments a test raises happen.
template <class T>
T& HazardNearCamera(const char* name) {
    GameObject* go = GameObject::Create(name);
    // Must come before AddComponent: the component then joins an object that is already inactive
    // and does not start its own cycle.
    go->SetActive(false);
    go->GetTransform()->SetPosition(NearCamera());
    return *go->AddComponent<T>();
}

}  // namespace

// Works through the moments one at a time in a single loaded race, comparing the sound counts
// before and after each.
TEST_F(RaceFeedbackTest, EachMomentStartsItsSound) {
    LoadRace();
    Hush();
    SetSwitches(false, true);  // effects alone
    Frames(2);
    Giraffe* player = Player();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(Feedback(), nullptr);
    Crusher& crusher = HazardNearCamera<Crusher>("Crusher");
    IntermittantFan& fan = HazardNearCamera<IntermittantFan>("Fan");
    struct Case {
        const char* moment;
        std::function<void()> raise;
        std::vector<std::string> sounds;
    };
    // The lambdas hold player, crusher and fan by reference, so the table must not outlive this
    // test body. A moment may start more than one sound: the player's bubble expects both the pop
    // and the level-complete sound.
    const std::vector<Case> cases = {
        {"countdown 3", [] { RaceEvents::s_countdown.Raise(3); }, {RaceSounds::COUNTDOWN_BEEP}},
        {"countdown GO", [] { RaceEvents::s_countdown.Raise(0); }, {RaceSounds::COUNTDOWN_GO}},
        {"footfall",
         [&] { RaceEvents::s_footfall.Raise(*player, NearCamera()); },
         {RaceSounds::FOOTSTEP}},
        {"explosion", [&] { RaceEvents::s_exploded.Raise(*player); }, {RaceSounds::EXPLOSION}},
        {"respawn", [&] { RaceEvents::s_respawned.Raise(*player); }, {RaceSounds::RESPAWN}},
        {"player's bubble",
         [&] { RaceEvents::s_bubbleBurst.Raise(*player, NearCamera()); },
         {RaceSounds::BUBBLE_POP, RaceSounds::LEVEL_COMPLETE}},
        {"crusher",
         [&] { CourseEvents::s_crusherSlam.Raise(crusher, 1.0f); },
         {RaceSounds::CRUSHER_SLAM}},
        {"fan", [&] { CourseEvents::s_fanStarted.Raise(fan); }, {RaceSounds::FAN_GUST}},
        {"breakable bursts",
         [] { CourseEvents::s_destructibleBurst.Raise(NearCamera()); },
         {RaceSounds::BREAKABLE_SMASH}},
        {"breakable knocked",
         [] { CourseEvents::s_destructibleHit.Raise(NearCamera()); },
         {RaceSounds::BREAKABLE_SMASH}},
        {"pickup",
         [&] { CourseEvents::s_pickupTaken.Raise(NearCamera(), player); },
         {RaceSounds::PICKUP_TAKEN}},
        {"swinging hazard",
         [] { Feedback()->OnHazardPassing(NearCamera(), 200.0f); },
         {RaceSounds::WHOOSH}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        Frames(90);  // the sounds before have ended
        // A copy, not a reference, because the counts go on rising when the moment is raised.
        const std::map<std::string, int> before = Feedback()->SoundsStarted();
        c.raise();
        std::map<std::string, int> expected = before;
        // A name not heard before enters the map at 0 and becomes 1, so first-time sounds need no
        // special case.
        for (const std::string& name : c.sounds)
            ++expected[name];
        // The whole maps are compared, so an unexpected extra sound fails just as a missing one
        // does. No frame runs after the raise, so the sound has to be started within the event
        // itself.
        EXPECT_EQ(Feedback()->SoundsStarted(), expected);
        EXPECT_GT(LevelOver(6), 0.003f) << "the sound is heard";
    }
    // The run report keeps its own tally. Only the "countdown 3" case asks for the beep, as the
    // raise with 0 starts the GO sound instead, so the count is 1.
    const nlohmann::json& report = RunReport::Fields()["sounds"];
    EXPECT_EQ(report.value(RaceSounds::COUNTDOWN_BEEP, 0), 1) << report.dump();
}

TEST_F(RaceFeedbackTest, OpponentsSoundQuieterWithDistance) {
    LoadRace();
    Hush();
    SetSwitches(false, true);  // effects alone
    Frames(2);
    Giraffe* player = Player();
    Transform* camera = Camera::Main()->GetTransform();
    // The same footfall near the camera and far down the course.
    const Vector3 near = NearCamera();
    // 900 units against 60 puts the second footfall fifteen times as far away along the same line,
    // so only distance differs and not the side.
    const Vector3 far = camera->Position() + camera->Forward() * 900.0f;
    Frames(30);
    RaceEvents::s_footfall.Raise(*player, near);
    const float nearLevel = LevelOver(10);
    // Half a second of quiet lets the near footfall die away, so that its tail is not measured as
    // part of the far one.
    Frames(30);
    RaceEvents::s_footfall.Raise(*player, far);
    const float farLevel = LevelOver(10);
    EXPECT_GT(nearLevel, 0.0f);
    EXPECT_LT(farLevel, nearLevel * 0.4f);
}

TEST_F(RaceFeedbackTest, TheSwitchesSilenceTheirGroups) {
    struct Case {
        bool music, sound;
    };
    // All four settings, each in a race of its own, so a switch that silenced the wrong group
    // would show up.
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sound " +
                     (c.sound ? "on" : "off"));
        LoadRace();
        Hush();
        SetSwitches(c.music, c.sound);
        Frames(120);  // the menu loop has faded in
        ASSERT_EQ(Feedback()->CurrentMusic(), RaceFeedback::Music::MENU);
        const float music = LevelOver(30);
        // The music off, an effect alone.
        Feedback()->SetEnabled(false);
        // The menu loop must be gone after these two frames: with music on and sound off, whatever
        // is left of it would lift the effect level above 0.01. PlaySound is called directly and
        // has to work while the component is disabled.
        Frames(2);
        Feedback()->PlaySound(RaceSounds::EXPLOSION);
        const float effect = LevelOver(30);
        // Comparing the two truths checks both directions: above 0.01 when the switch is on, at or
        // below it when off. With music on and sound off, the first level must pass the mark and
        // the second must not.
        EXPECT_EQ(music > 0.01f, c.music) << music;
        EXPECT_EQ(effect > 0.01f, c.sound) << effect;
        // The next round loads the race into a fresh engine. It goes on reading m_capture, so the
        // capturing output has to survive this reset.
        Engine::Get().Reset();
    }
}

TEST_F(RaceFeedbackTest, MusicFollowsTheRace) {
    LoadRace();
    Frames(30);
    EXPECT_EQ(Feedback()->CurrentMusic(), RaceFeedback::Music::MENU) << "the start screen";
    Controller()->m_startScreen->GetComponent<StartScreen>()->PressedPlay();
    Seconds(1.0f);
    EXPECT_EQ(Feedback()->CurrentMusic(), RaceFeedback::Music::MENU) << "until the countdown";
    StartRace();
    EXPECT_EQ(Feedback()->CurrentMusic(), RaceFeedback::Music::RACE);
    // Counts since the race was loaded. One start for each track shows that neither loop was
    // started again on the way, and the countdown gives three beeps and then one GO.
    const std::map<std::string, int> heard = Feedback()->SoundsStarted();
    EXPECT_EQ(heard.at("MusicMenu"), 1);
    EXPECT_EQ(heard.at("MusicMain"), 1);
    EXPECT_EQ(heard.at(RaceSounds::COUNTDOWN_BEEP), 3);
    EXPECT_EQ(heard.at(RaceSounds::COUNTDOWN_GO), 1);
}

TEST_F(RaceFeedbackTest, HapticTypesOfTheMoments) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "haptics on" : "haptics off");
        LoadRace(1);  // two racers and more
        Hush();
        // Declared before the recorder that writes to it, and fresh for each setting of the
        // switch.
        std::vector<HapticType> felt;
        auto* manager = TBCore::Bootstrap::Instance()->GetHapticsManager();
        ASSERT_NE(manager, nullptr);
        // Has to follow LoadRace, which provides the manager. The recorder replaces the back-end
        // first, then the switch is set on top of it.
        manager->Initialise(std::make_unique<RecordingHaptics>(&felt));
        manager->SetEnabled(enabled);
        Giraffe* player = Player();
        StartRace();
        ASSERT_GE(Controller()->AllGiraffes().size(), 2u);
        Giraffe* opponent = Controller()->AllGiraffes()[1].Get();
        ASSERT_NE(opponent, nullptr);
        GameObject* sweeper = GameObject::Create("Sweeper");
        struct Case {
            const char* moment;
            std::function<void()> raise;
            std::vector<HapticType> felt;  // with the switch on
        };
        const std::vector<Case> cases = {
            {"player explodes",
             [&] { RaceEvents::s_exploded.Raise(*player); },
             {HapticType::HEAVY}},
            {"opponent explodes", [&] { RaceEvents::s_exploded.Raise(*opponent); }, {}},
            {"player shoved, and again at once",
             [&] {
                 // Two shoves with no frame between them must be felt as one MEDIUM, so contact
                 // that repeats does not buzz without end.
                 CourseEvents::s_hazardShove.Raise(*player, *sweeper);
                 CourseEvents::s_hazardShove.Raise(*player, *sweeper);
             },
             {HapticType::MEDIUM}},
            {"opponent shoved",
             [&] { CourseEvents::s_hazardShove.Raise(*opponent, *sweeper); },
             {}},
            {"player smashes",
             [&] { RaceEvents::s_breakableSmashed.Raise(*player); },
             {HapticType::LIGHT}},
            {"opponent smashes", [&] { RaceEvents::s_breakableSmashed.Raise(*opponent); }, {}},
            {"player finishes",
             [&] { RaceEvents::s_bubbleBurst.Raise(*player, NearCamera()); },
             {HapticType::SUCCESS}},
            {"opponent finishes",
             [&] { RaceEvents::s_bubbleBurst.Raise(*opponent, NearCamera()); },
             {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.moment);
            // Drops whatever the start of the race or the case before has left, so that only this
            // moment's types are compared.
            felt.clear();
            c.raise();
            // Read with no frame run, so the haptic must be triggered inside the event. With the
            // switch off, each moment is expected to give an empty list.
            EXPECT_EQ(felt, enabled ? c.felt : std::vector<HapticType>{});
        }
        // Done while `felt` is still in scope, because the recorder keeps a pointer to it.
        Engine::Get().Reset();
    }
}

TEST_F(RaceFeedbackTest, ThePlayersExplosionFlashesPuffsAndShakes) {
    LoadRace();
    StartRace();
    Giraffe* player = Player();
    auto* shake = Camera::Main()->GetGameObject()->GetComponent<CameraShake>();
    ASSERT_NE(shake, nullptr);
    RaceEvents::s_exploded.Raise(*player);
    // Checked before any frame runs: the shake and both particle bursts must begin within the
    // event.
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_GT(Feedback()->m_explosionFlash->ParticleCount(), 0);
    EXPECT_GT(Feedback()->m_explosionPuff->ParticleCount(), 20);
    Seconds(2.0f);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(Feedback()->m_explosionPuff->ParticleCount(), 0) << "the puff clears";
}

TEST_F(RaceFeedbackTest, LongLegsRaiseDustAndShortLegsNone) {
    LoadRace();
    StartRace();
    Giraffe* player = Player();
    ParticleSystem* dust = Feedback()->m_footDust.Get();
    ASSERT_NE(dust, nullptr);
    player->m_currentVelocity = Vector3(0, 200, 0);
    // Both the racer's own velocity field and the velocity set through SetVelocity are given the
    // same value, so that the two agree when the footfall is handled.
    player->SetVelocity(player->m_currentVelocity);  // running flat out
    for (float legs : {12.0f, 80.0f}) {
        SCOPED_TRACE(legs);
        // Removes the dust of the round before; otherwise its particles would count for the next
        // leg length.
        dust->Clear();
        // The total is split evenly: 12 becomes 6 + 6 and 80 becomes 40 + 40. The test compares
        // that total with the dust threshold.
        player->m_upperLegLength = player->m_lowerLegLength = legs / 2;
        Feedback()->OnFootfall(*player, player->GetTransform()->Position());
        // The expectation reads the component's own threshold, so it follows a retuned value. The
        // two lengths show both outcomes as long as the threshold lies above 12 and no higher than
        // 80.
        EXPECT_EQ(dust->ParticleCount() > 0, legs >= Feedback()->m_dustMinLegLength);
    }
}

// The feedback only shows and sounds: a self-played race ends in the same state with it as
// without it.
TEST_F(RaceFeedbackTest, TheRaceRunsTheSameWithoutItsFeedback) {
    // Runs one race from a known beginning and returns a hash of its final state. Engine, random
    // seed and stored preferences are all set again before loading, so nothing from the first run
    // can reach the second.
    auto race = [&](bool feedback) {
        Engine::Get().Reset();
        Random::InitState(1);
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
        LoadRace(1);  // a course where racers explode
        // Removed only after loading, so that both runs load the scene in the same way and differ
        // from here on.
        if (!feedback)
            Engine::DestroyImmediate(Feedback()->GetGameObject());
        GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        Seconds(40.0f);
        return RunReport::StateHash();
    };
    const uint64_t with = race(true);
    const uint64_t without = race(false);
    // Feedback that drew from the shared random sequence or touched a racer could change the hash,
    // so anything added to it must leave the race's state alone.
    EXPECT_EQ(with, without);
}

// The kit's automatic click sound gives the race's buttons their click; where it does not run,
// the feedback clicks a pressed button itself, never both.
TEST_F(RaceFeedbackTest, AButtonClicksOnceWithOrWithoutTheKitsClick) {
    for (bool kit : {true, false}) {
        SCOPED_TRACE(kit ? "the kit's click runs" : "no kit click");
        LoadRace();
        Frames(60);  // the start screen has dropped in
        // Searches the roots of every loaded scene, inactive children included, as the kit's
        // object may sit in any of them.
        if (!kit)
            for (int i = 0; i < SceneManager::SceneCount(); ++i)
                for (GameObject* root : SceneManager::GetSceneAt(i)->RootObjects())
                    if (auto* auto_ = root->GetComponentInChildren<AudioAutoButton>(true))
                        Engine::DestroyImmediate(auto_->GetGameObject());
        // at() throws for a name that has not been heard, so count() is asked first and a missing
        // name counts as 0.
        const int before = Feedback()->SoundsStarted().count(RaceSounds::BUTTON_CLICK)
                               ? Feedback()->SoundsStarted().at(RaceSounds::BUTTON_CLICK)
                               : 0;
        // The play button: centred, 250 reference units up a 1080 × 1920 canvas on 540 × 960.
        PointerDown({270, 125});
        // The press and the release each get a frame, so that they are seen as two steps of one
        // click. The point is 540 / 2 = 270 across and 250 × 960 / 1920 = 125 up.
        Frames(1);
        PointerUp({270, 125});
        Frames(1);
        // Shows that the press reached the button. Without this check, a missed button would also
        // give the 0 expected while the kit's click runs.
        ASSERT_EQ(Controller()->GetGameState(), GameController::GameState::PRE_RACE);
        const auto& started = Feedback()->SoundsStarted();
        const int after =
            started.count(RaceSounds::BUTTON_CLICK) ? started.at(RaceSounds::BUTTON_CLICK) : 0;
        // SoundsStarted counts the feedback's own sounds, so the kit's click does not appear here:
        // 0 while the kit clicks, 1 when the feedback has to.
        EXPECT_EQ(after - before, kit ? 0 : 1);
        Engine::Get().Reset();
    }
}

TEST_F(RaceFeedbackTest, ASoundOnTheRightOfTheScreenIsLouderOnTheRight) {
    LoadRace();
    Hush();
    SetSwitches(false, true);  // effects alone
    Frames(30);
    Camera* camera = Camera::Main();
    Transform* t = camera->GetTransform();
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "right" : "left");
        const Vector3 at = t->Position() + t->Forward() * 100.0f + t->Right() * (60.0f * side);
        const float screenX = camera->WorldToScreenPoint(at).x;
        // Ties the world side to the screen side before listening, so a mirrored camera would stop
        // the test here and not pass for a panning error.
        ASSERT_EQ(screenX > Input::ScreenSize().x / 2, side > 0) << "where the player sees it";
        Frames(60);
        m_capture->Clear();
        Feedback()->PlaySoundAt(RaceSounds::EXPLOSION, at);
        Frames(20);
        double left = 0.0, right = 0.0;
        const std::vector<float>& s = m_capture->Samples();
        // Samples are interleaved, left at even places and right at odd ones. The bound i + 1
        // keeps the loop from reading past an unpaired last sample.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            left += double(s[i]) * s[i];
            right += double(s[i + 1]) * s[i + 1];
        }
        // The sums are energies, so a factor of 2 means about 1.4 times the amplitude on the side
        // where the sound lies.
        EXPECT_GT(side > 0 ? right : left, 2.0 * (side > 0 ? left : right));
    }
}

TEST_F(RaceFeedbackTest, FootstepsComeFromNearbyRacersAFewAtATime) {
    LoadRace();
    StartRace();  // the opponents are on the course
    // Comes after StartRace, so that the opponents it brings on are switched off as well and only
    // the footfalls raised below are counted.
    Hush();
    SetSwitches(false, true);  // effects alone
    Frames(60);
    Giraffe* player = Player();
    RaceFeedback* feedback = Feedback();
    ASSERT_NE(feedback, nullptr);
    Giraffe* opponent = nullptr;
    for (const Ref<Giraffe>& g : Controller()->AllGiraffes())
        if (g && !g->IsPlayer())
            opponent = g.Get();
    ASSERT_NE(opponent, nullptr);
    const Vector3 at = player->GetTransform()->Position();
    auto steps = [&] {
        return feedback->SoundsStarted().count(RaceSounds::FOOTSTEP)
                   ? feedback->SoundsStarted().at(RaceSounds::FOOTSTEP)
                   : 0;
    };
    struct Case {
        const char* what;
        Giraffe* racer;
        Vector3 foot;
        int started;
    };
    const Vector3 aside{0, 0, 1};
    // Distances are taken from the player, not from the camera: an opponent's step sounds at 60
    // units aside and is not started at all at 600.
    const Case cases[] = {
        {"the player's own", player, at, 1},
        {"an opponent beside the player", opponent, at + aside * 60.0f, 1},
        {"an opponent far from the player", opponent, at + aside * 600.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A second's pause lets earlier steps end and the footstep budget recover, so each case is
        // judged by its distance alone.
        Frames(60);
        const int before = steps();
        RaceEvents::s_footfall.Raise(*c.racer, c.foot);
        EXPECT_EQ(steps() - before, c.started);
    }
    // Every foot of every racer landing at once: a couple sound, not a drum roll.
    Frames(60);
    int before = steps();
    for (int i = 0; i < 20; ++i)
        RaceEvents::s_footfall.Raise(*player, at);
    // The twenty footfalls fall within one frame, so none of the voices can end in between and the
    // voice limit is what holds them back.
    EXPECT_LE(steps() - before, feedback->m_maxFootstepVoices);
    EXPECT_GE(steps() - before, 1);
    // A steady hail of footfalls for ten seconds: no more steps than the budget a second.
    before = steps();
    // 600 frames of two footfalls make 1200 requests, far more than the budget is meant to let
    // through.
    for (int f = 0; f < 600; ++f) {
        RaceEvents::s_footfall.Raise(*player, at);
        RaceEvents::s_footfall.Raise(*opponent, at + aside * 30.0f);
        Frames(1);
    }
    const int started = steps() - before;
    // The slack of 2 either way covers what is in hand at the start and rounding at the end. If
    // the budget were 6 a second, 58 to 62 steps would pass.
    EXPECT_LE(started, int(10.0f * feedback->m_footstepsPerSecond) + 2);
    EXPECT_GE(started, int(10.0f * feedback->m_footstepsPerSecond) - 2) << "the budget is used";
}

TEST_F(RaceFeedbackTest, AnEventIsHeardOverTheFootstepsThatFollowIt) {
    LoadRace();
    Hush();
    SetSwitches(false, true);  // effects alone
    Frames(60);
    Giraffe* player = Player();
    const Vector3 at = NearCamera();
    // The same footfall on its own and just after a click has sounded and ended, several times
    // over (each step varies in level).
    float alone = 0.0f, afterClick = 0.0f;
    // Levels are summed over four rounds, so that the random variation of single steps evens out
    // between the two totals.
    for (int i = 0; i < 4; ++i) {
        // Also keeps the lone footfall clear of the click in the round before, which would
        // otherwise hold its level down.
        Frames(60);
        RaceEvents::s_footfall.Raise(*player, at);
        alone += LevelOver(10);
        Frames(60);
        ASSERT_TRUE(Feedback()->PlaySound(RaceSounds::BUTTON_CLICK));
        // Long enough for the click to end, so it does not add to the measured level, yet short
        // enough that the steps are still held down.
        Frames(8);  // the click is over
        RaceEvents::s_footfall.Raise(*player, at);
        afterClick += LevelOver(10);
    }
    EXPECT_GT(alone, 0.0f);
    EXPECT_LT(afterClick, 0.7f * alone) << "the steps give way to the event";
}

TEST_F(RaceFeedbackTest, ASoundNearTheScreensEdgeIsPlayedFromThatSide) {
    LoadRace();
    Hush();
    SetSwitches(false, true);  // effects alone
    Frames(90);
    Camera* camera = Camera::Main();
    Transform* t = camera->GetTransform();
    // A point in front of the camera, moved sideways until it is seen at 85% of the width.
    Vector3 at = t->Position() + t->Forward() * 120.0f;
    // Moves one unit at a time and gives up after 200, so a camera that never shows the point at
    // that place cannot hang the test. The check below then reports it.
    for (int i = 0; i < 200 && camera->WorldToViewportPoint(at).x < 0.85f; ++i)
        at += t->Right() * 1.0f;
    // Viewport x runs from 0 at the left edge to 1 at the right, so 0.85 lies (0.85 - 0.5) / 0.5 =
    // 0.7 of the way from the centre to the edge.
    ASSERT_NEAR(camera->WorldToViewportPoint(at).x, 0.85f, 0.02f);
    m_capture->Clear();
    Feedback()->PlaySoundAt(RaceSounds::EXPLOSION, at);
    Frames(20);
    double left = 0.0, right = 0.0;
    const std::vector<float>& s = m_capture->Samples();
    // Sums energy for each channel; the factor of 4 asked for below is a factor of 2 in amplitude.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        left += double(s[i]) * s[i];
        right += double(s[i + 1]) * s[i + 1];
    }
    // Panned 0.7 of the way to the right limit: the left hears well under half.
    EXPECT_GT(right, 4.0 * left);
}
