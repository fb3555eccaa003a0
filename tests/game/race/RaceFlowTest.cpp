// The race's timed sequences from the play button to the next start screen: the start screen
// caption, the opponents' spawning, the tutorial hint, the finish, the level and livery advance
// and the level-up screen.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/course/Track.h"
#include "game/hud/TextWriter.h"
#include "game/race/LevelUpScreen.h"
#include "game/race/RaceScreenWidgets.h"
#include "game/race/RaceTips.h"
#include "game/racer/Leg.h"
#include "game/racer/Ragdoll.h"
#include "game/racer/SimpleIKSolver.h"

using namespace engine;

namespace {
// Looks the label up through the live controller on each call, so it stays right after an engine
// reset and a second load. Nothing is checked for null: the race scene must be loaded first.
std::string Caption() {
    StartScreen* screen = GameController::Instance()->m_startScreen->GetComponent<StartScreen>();
    return screen->m_levelNumberText->GetText();
}
}  // namespace

// The stored level index starts at 0 and the caption at 1, so index 9 reads "Level 10". The static
// LevelCaption and the label on the loaded screen must agree on that.
TEST_F(RaceTest, StartScreenCaptionCountsFromOne) {
    LoadRace(0);
    EXPECT_EQ(Caption(), "Level 1");
    EXPECT_EQ(StartScreen::LevelCaption(9), "Level 10");
    // Drops the first scene, so the second caption comes from a start screen built for index 9 and
    // not from a label left over from index 0.
    Engine::Get().Reset();
    LoadRace(9);
    EXPECT_EQ(Caption(), "Level 10");
}

// The times add up from the first press, in whole frames at 60 a second: 23 + 72 + 3 + 78 = 176
// frames, or 2.93 s. Changing one wait therefore shifts every later check.
TEST_F(RaceTest, PreRaceSpawnsOpponentsAndClosesTheStartScreen) {
    LoadRace(1);
    GameController* controller = Controller();
    GameObject* start = controller->m_startScreen.Get();
    ASSERT_TRUE(start->ActiveInHierarchy());
    start->GetComponent<StartScreen>()->PressedPlay();
    start->GetComponent<StartScreen>()->PressedPlay();  // a second tap starts nothing more
    Seconds(0.38f);
    // The one entry is the player's own racer, which has stood in the list since the start screen.
    EXPECT_EQ(controller->AllGiraffes().size(), 1u) << "no opponent before 0.4 s";
    Seconds(1.2f);  // 1.58 s
    EXPECT_TRUE(start->ActiveSelf());
    Seconds(0.05f);  // 1.63 s
    EXPECT_FALSE(start->ActiveSelf()) << "the start screen goes 1.6 s after the press";
    EXPECT_TRUE(controller->m_gameScreen->ActiveSelf());
    Seconds(1.3f);  // 2.93 s
    EXPECT_EQ(controller->AllGiraffes().size(), 5u) << "four opponents by 2.9 s";
    // All racers are in place, yet the state is still PRE_RACE: a full field does not start the
    // race, the end of the countdown does.
    EXPECT_EQ(controller->GetGameState(), GameController::GameState::PRE_RACE);
}

TEST_F(RaceTest, TheCountdownsLastEventStartsTheRace) {
    LoadRace(1);
    StartRace();  // waits for the countdown's StartCarDriving
    // The state change must have reached the opponents as well as the player, so each listed racer
    // is checked, and first that its reference still points to a live object.
    for (const auto& ref : Controller()->AllGiraffes()) {
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->GetPlayState(), Giraffe::PlayState::PLAYING);
    }
}

// Follows one hint through its whole life: delayed entry, hidden by a press, back after idling,
// removed by the finish. StartRace returns within a frame of the race state, so the waits after it
// count from the start of the race.
TEST_F(RaceTest, TheSteeringHintGoesWhileThePlayerSteersAndComesBackOnTheFirstRaces) {
    LoadRace(0);
    GameObject* hint = Controller()->m_tutorialSequence.Get();
    auto* view = hint->GetComponent<TutorialHint>();
    ASSERT_NE(view, nullptr);
    StartRace();
    // 45 frames here and 6 more below put the checks at 0.75 s and 0.85 s, on either side of the
    // 0.8 s delay.
    Seconds(0.75f);
    EXPECT_FALSE(hint->ActiveSelf());
    Seconds(0.1f);
    EXPECT_TRUE(hint->ActiveSelf()) << "0.8 s after the race starts";
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f) << "up until the player steers";
    EXPECT_EQ(view->m_texts[0]->GetText(), "DRAG TO STEER");
    // A pointer event is only queued here; it takes a frame to reach the game, hence the Frames(1)
    // before the check.
    PointerDown({270, 400});
    Frames(1);
    EXPECT_FLOAT_EQ(view->Alpha(), 0.0f) << "gone at once: never under the joypad";
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(view->Alpha(), 0.0f) << "while steering";
    PointerUp({270, 400});
    Seconds(TutorialHint::IDLE_SECONDS - 0.2f);
    EXPECT_FLOAT_EQ(view->Alpha(), 0.0f) << "a short rest";
    // The first 0.2 s completes the idle time and the next part covers the fade. The last 0.1 s is
    // slack, so that frame rounding cannot leave the alpha just under 1.
    Seconds(0.2f + TutorialHint::FADE_IN_SECONDS + 0.1f);
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f) << "back after a few idle seconds";
    PlayerFinishes();
    Frames(2);
    EXPECT_FALSE(hint->ActiveSelf()) << "the finish takes it away";

    // Past the first races there is no hint.
    Engine::Get().Reset();
    // Index 4 lies past the races that teach steering. Three seconds is well beyond the 0.8 s
    // delay, so a hint that was merely late would be caught too.
    LoadRace(4);
    StartRace();
    Seconds(3.0f);
    EXPECT_FALSE(Controller()->m_tutorialSequence->ActiveSelf());
}

// The "let go" caption is for every level, while the idle "DRAG TO STEER" hint is for the first
// races only. Running the same steps on index 0 and index 4 separates the two rules.
TEST_F(RaceTest, AFingerHeldThroughTheCountdownIsToldToLetGo) {
    for (int level : {0, 4}) {
        // Each pass starts from a reset engine and an empty store, so nothing kept from level 0
        // can decide what level 4 shows.
        Engine::Get().Reset();
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
        LoadRace(level);
        GameObject* hint = Controller()->m_tutorialSequence.Get();
        auto* view = hint->GetComponent<TutorialHint>();
        // The finger goes down before StartRace and is not lifted there. Play is pressed by a
        // direct call, so this pointer is free to stay held through the countdown.
        PointerDown({270, 300});
        Frames(1);
        StartRace();
        Frames(2);
        ASSERT_TRUE(hint->ActiveSelf()) << "at once at the start, level " << level;
        EXPECT_EQ(view->m_texts[0]->GetText(), TutorialHint::HeldCaption());
        EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
        Seconds(2.0f);
        EXPECT_FLOAT_EQ(view->Alpha(), 1.0f) << "still held: still said";
        PointerUp({270, 300});
        // Letting go swaps the caption in the same showing of the hint, on level 4 as well; only
        // the next press hides it.
        Frames(1);
        EXPECT_EQ(view->m_texts[0]->GetText(), "DRAG TO STEER");
        PointerDown({270, 300});
        Frames(1);
        EXPECT_FLOAT_EQ(view->Alpha(), 0.0f) << "pressed anew: it steers";
        PointerUp({270, 300});
        Seconds(TutorialHint::IDLE_SECONDS + TutorialHint::FADE_IN_SECONDS + 0.2f);
        // After the same idle and fade time, level 0 has the hint fully back and level 4 still has
        // none.
        EXPECT_FLOAT_EQ(view->Alpha(), level == 0 ? 1.0f : 0.0f)
            << "it comes back on the first races only, level " << level;
    }
}

// Walks the whole finish on a level that unlocks a livery: results display, level and livery
// advance, level-up screen, then the next start screen. The waits run on from the finish.
TEST_F(RaceTest, FinishingLevelZeroAdvancesLevelAndLivery) {
    LoadRace(0);
    StartRace();
    GameController* controller = Controller();
    GameObject* complete = controller->m_levelCompleteSequence.Get();
    PlayerFinishes();
    EXPECT_EQ(controller->NumberOfGiraffesFinished(), 1);
    Seconds(1.0f);
    EXPECT_FALSE(complete->ActiveSelf());
    Seconds(0.05f);
    EXPECT_TRUE(complete->ActiveSelf()) << "the level-complete display 1.01 s after the finish";
    // The stored level has not moved when the display appears; it advances with the return to the
    // start screen about six seconds later.
    EXPECT_EQ(GameManager::GetCurrentLevel(), 0);
    Seconds(6.0f);  // 7.05 s
    EXPECT_EQ(controller->GetGameState(), GameController::GameState::POST_RACE);
    EXPECT_EQ(GameManager::GetCurrentLevel(), 1);
    EXPECT_EQ(LiveryManager::GetCurrentLiveryIndex(), 1) << "level index 1 unlocks a livery";
    EXPECT_FALSE(complete->ActiveSelf());
    ASSERT_NE(LevelUpScreen::Live(), nullptr);
    // Gives a start screen racer two frames in which to appear, so the null check below means that
    // it is held back and not just late.
    Frames(2);
    EXPECT_EQ(Player(), nullptr) << "nobody wears the new look behind the screen before UNLOCK";
    EXPECT_FALSE(controller->m_startScreen->ActiveSelf())
        << "the start screen would show through the level-up screen";
    LevelUpScreen::Live()->PressedUnlockAnim();
    // One second covers the outro and the frames in which the start screen and its racer are set
    // up again.
    Seconds(1.0f);
    EXPECT_EQ(LevelUpScreen::Live(), nullptr);
    EXPECT_TRUE(controller->m_startScreen->ActiveSelf());
    ASSERT_NE(Player(), nullptr) << "the next start screen has the player's racer again";
    EXPECT_TRUE(Player()->m_bodyTypes[1]->ActiveSelf()) << "wearing the new livery's body";
    EXPECT_EQ(Caption(), "Level 2");
}

// The counterpart of the level zero test: the level still advances, from 1 to 2, but index 2
// unlocks nothing, so the livery stays at 0 and no screen comes up.
TEST_F(RaceTest, FinishingLevelOneShowsNoLevelUpScreen) {
    LoadRace(1);
    StartRace();
    PlayerFinishes();
    Seconds(7.1f);
    EXPECT_EQ(GameManager::GetCurrentLevel(), 2);
    EXPECT_EQ(LiveryManager::GetCurrentLiveryIndex(), 0);
    EXPECT_EQ(LevelUpScreen::Live(), nullptr);
}

TEST_F(RaceTest, AtTheLastLiveryNoLevelUpScreenIsShown) {
    LoadRace(0);
    // With the last livery already on there is none left to move to. Index 0 is used because
    // finishing it would otherwise bring the level-up screen.
    LiveryManager::SetCurrentLiveryIndex(LiveryManager::Instance()->Count() - 1);
    StartRace();
    PlayerFinishes();
    Seconds(7.1f);
    EXPECT_EQ(GameManager::GetCurrentLevel(), 1);
    EXPECT_EQ(LevelUpScreen::Live(), nullptr);
}

TEST_F(RaceTest, ReturnToTheStartScreenEmptiesTheRaceUntilTheNextFrame) {
    LoadRace(1);
    StartRace();
    PlayerFinishes();
    // Stops just short of the moment the racers go, then steps frame by frame, because the empty
    // list lasts too briefly to be hit by one fixed wait.
    Seconds(7.0f);
    // Between 7.0 and 7.02 s the racers go; the start screen's racer comes one frame later.
    for (int i = 0; i < 3 && !Controller()->AllGiraffes().empty(); ++i)
        Frames(1);
    EXPECT_TRUE(Controller()->AllGiraffes().empty());
    Frames(2);
    // The single racer is the one set up for the next start screen; the opponents come only after
    // play is pressed.
    EXPECT_EQ(Controller()->AllGiraffes().size(), 1u);
}

TEST_F(RaceTest, LevelUpScreenShowsTheNewLiveryAndHandsBackWhenPlayedOut) {
    LoadRace(0);
    StartRace();
    PlayerFinishes();
    // Read before the level-up screen exists, as the value that must be back once it closes. While
    // the screen is up the distance is 10.
    const float shadow = QualitySettings::ShadowDistance();
    Seconds(7.1f);
    LevelUpScreen* screen = LevelUpScreen::Live();
    ASSERT_NE(screen, nullptr);
    // The raw screen pointer is of no use once the screen is destroyed. This reference turns false
    // at that point, which is what the checks after the outro rely on.
    Ref<GameObject> screenObject(screen->GetGameObject());
    Frames(1);
    GameObject* shown = screen->ShownGiraffe();
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->GetTransform()->LocalScale().x, 0.075f);
    // The kinematic body keeps physics from moving the racer and the disabled Giraffe stops its
    // own behaviour, so it stays where the screen puts it.
    EXPECT_TRUE(shown->GetComponent<Rigidbody>()->IsKinematic());
    auto* giraffe = shown->GetComponent<Giraffe>();
    EXPECT_FALSE(giraffe->Enabled());
    EXPECT_TRUE(giraffe->m_bodyTypes[1]->ActiveSelf()) << "the new livery's body";
    ASSERT_FALSE(giraffe->Legs().empty());
    for (const auto& leg : giraffe->Legs())
        EXPECT_FLOAT_EQ(leg->GetTransform()->LocalScale().z, 0.07f);
    for (SimpleIKSolver* ik : screenObject->GetComponentsInChildren<SimpleIKSolver>(true))
        EXPECT_FALSE(ik->Enabled());
    EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), 10.0f);
    // Its container stands in front of the camera; in it the racer neither falls nor walks.
    Seconds(1.0f);
    // Measured in the container's space, so the container may be placed anywhere while a racer
    // that slips inside it by more than 0.001 is still noticed.
    EXPECT_LT(Vec::Magnitude(shown->GetTransform()->LocalPosition()), 1e-3f);

    screen->PressedUnlockAnim();
    // The two waits bracket the outro: still there at 0.3 s, gone by 0.7 s.
    Seconds(0.3f);
    EXPECT_TRUE(screenObject) << "the outro is still playing";
    EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), 10.0f);
    Seconds(0.4f);
    EXPECT_FALSE(screenObject) << "played out: the screen is gone";
    EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), shadow);
    Frames(3);
    ASSERT_NE(Player(), nullptr) << "the start screen is set up again";
    EXPECT_EQ(Controller()->AllGiraffes().size(), 1u);
}

namespace {
/// The box on the screen (pixels from the bottom left) of every drawn part below root.
Rect DrawnBoxOnScreen(GameObject& root, const Camera& camera) {
    // Tells the first corner from the rest. With no mesh below root it stays false and the result
    // is an empty box at the screen's origin.
    bool any = false;
    Vector2 lo(0.0f), hi(0.0f);
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(false)) {
        auto* filter = renderer->GetGameObject()->GetComponent<MeshFilter>();
        if (!filter || !filter->GetMesh())
            continue;
        const Bounds& b = filter->GetMesh()->GetBounds();
        // The three bits of corner choose max or min for x, y and z. Corner 5, binary 101, is max
        // x, min y, max z.
        for (int corner = 0; corner < 8; ++corner) {
            Vector3 local((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                          (corner & 4) ? b.max.z : b.min.z);
            // All eight corners are projected because, once the part is turned and seen in
            // perspective, any of them may be the outermost on the screen. The box is that of the
            // mesh bounds, so it can be larger than the shape itself.
            Vector3 v = camera.WorldToScreenPoint(renderer->GetTransform()->TransformPoint(local));
            EXPECT_GT(v.z, camera.m_nearClipPlane)
                << renderer->GetGameObject()->Name() << " is behind the near plane";
            // The first corner replaces the zeros. Folding it in with min and max instead would
            // stretch each box to the screen's bottom left corner.
            lo = any ? glm::min(lo, Vector2(v)) : Vector2(v);
            hi = any ? glm::max(hi, Vector2(v)) : Vector2(v);
            any = true;
        }
    }
    return Rect::MinMax(lo, hi);
}
}  // namespace

// The racer shown wears every new livery big enough to be seen: standing whole on its stage
// in the window between the screen's bands, filling much of it, on a phone screen, a tall one
// and a wide window, and its body stays on while the camera swings back to the start screen.
TEST_F(RaceTest, TheLevelUpRacerFillsTheScreensWindowInEveryLivery) {
    struct Case {
        Vector2 screen;
        int livery;  // before the level-up
    };
    std::vector<Case> cases;
    // Runs 0 to 4, the livery before the level-up, so the racers shown wear liveries 1 to 5. The 6
    // must match the game's livery count; the assertion in the loop fails if there are fewer.
    for (int livery = 0; livery + 1 < 6; ++livery)
        cases.push_back({Vector2(540, 960), livery});
    cases.push_back({Vector2(720, 1560), 0});
    cases.push_back({Vector2(960, 540), 0});  // a wide window: the layout shrinks to its height
    for (const Case& c : cases) {
        SCOPED_TRACE("livery " + std::to_string(c.livery + 1) + " at " +
                     std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
        Engine::Get().Reset();
        Input::SetScreenSize(c.screen);
        LoadRace(0);
        ASSERT_LT(c.livery + 1, LiveryManager::Instance()->Count());
        // Set before the finish, since the level-up steps on from the livery current at that time.
        LiveryManager::SetCurrentLiveryIndex(c.livery);
        StartRace();
        PlayerFinishes();
        Seconds(7.1f);
        LevelUpScreen* screen = LevelUpScreen::Live();
        ASSERT_NE(screen, nullptr);
        Seconds(1.0f);  // the screen has slid in and the camera has gone back to the start
        GameObject* shown = screen->ShownGiraffe();
        ASSERT_NE(shown, nullptr);
        Ragdoll* body = shown->GetComponentInChildren<Ragdoll>();
        ASSERT_NE(body, nullptr) << "the body is still on the racer";
        EXPECT_FALSE(body->HasFallenOff());

        // The open window, where the camera draws (a wide screen has side bands).
        const Rect window = screen->m_window->ScreenRect();
        // Holds x, y, width and height, so the right edge is x + z and the top edge y + w.
        const Vector4 drawn = Camera::Main()->PixelRect();
        // The overlap of the window and the camera's picture: the larger of the two minimums and
        // the smaller of the two maximums on each axis.
        const Rect view =
            Rect::MinMax(glm::max(window.Min(), Vector2(drawn.x, drawn.y)),
                         glm::min(window.Max(), Vector2(drawn.x + drawn.z, drawn.y + drawn.w)));
        // Stops here when the window is shut or nearly so, as the size ratios below would mean
        // nothing. On a 540x960 screen it must be over 192 pixels high.
        ASSERT_GT(view.height, 0.2f * c.screen.y) << "the window is open";
        const Rect racer = DrawnBoxOnScreen(*shown, *Camera::Main());
        Rect whole = racer;
        ASSERT_TRUE(screen->m_stage);
        for (const Rect& part :
             {racer, DrawnBoxOnScreen(*screen->m_stage->GetGameObject(), *Camera::Main())}) {
            EXPECT_GE(part.XMin(), view.XMin());
            EXPECT_LE(part.XMax(), view.XMax());
            EXPECT_GE(part.YMin(), view.YMin());
            EXPECT_LE(part.YMax(), view.YMax());
            // Grows to hold both the racer and its stage. The racer comes round once more in this
            // list, which leaves the union as it was.
            whole =
                Rect::MinMax(glm::min(whole.Min(), part.Min()), glm::max(whole.Max(), part.Max()));
        }
        // One direction is enough, because the window's proportions differ between the three
        // screens and the racer keeps its own.
        EXPECT_TRUE(whole.width >= 0.6f * view.width || whole.height >= 0.6f * view.height)
            << "the racer and its stage span " << whole.width / view.width
            << " of the window's width and " << whole.height / view.height << " of its height";
        // A broad stage could meet the 60 percent by itself, so the racer's own height is checked
        // separately.
        EXPECT_GT(racer.height, 0.25f * view.height) << "the racer itself is big enough to see";
        EXPECT_EQ(LiveryManager::GetCurrentLiveryIndex(), c.livery + 1);
    }
}

// The stored number has one bit for each tip shown, and the next tip is the lowest bit still
// clear. 3 is binary 011, so tip 2 follows; 2 is 010, so tip 0 is still due.
TEST(RaceTipsTest, TheNextTipIsTheFirstNotShown) {
    struct Case {
        int32_t shown;
        int next;
    };
    // 7 has all three tips and -1 has every bit set, so both give -1 for none left. 8 sets a bit
    // that belongs to no tip and must not count as one.
    for (const Case c :
         {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{2, 0}, Case{7, -1}, Case{-1, -1}, Case{8, 0}})
        EXPECT_EQ(RaceTips::NextTip(c.shown), c.next) << c.shown;
}

TEST_F(RaceTest, TheFirstRacesTypeEachTipOnceAndTheStoreRemembers) {
    // Searches anew on each call, because the engine is reset twice in this test and a kept
    // pointer would belong to the old scene.
    auto tips = [] { return Controller()->m_gameScreen->GetComponentInChildren<RaceTips>(true); };
    LoadRace(0);
    StartRace();
    ASSERT_NE(tips(), nullptr);
    Seconds(RaceTips::FIRST_TIP_DELAY - 0.2f);
    EXPECT_EQ(tips()->ShowingTip(), -1);
    EXPECT_FALSE(tips()->m_box->ActiveSelf());
    Seconds(0.3f);
    ASSERT_EQ(tips()->ShowingTip(), 0) << "where the race ends, first";
    ASSERT_TRUE(tips()->m_box->ActiveSelf());
    Text* text = tips()->m_writer->m_textComp.Get();
    const std::string& tip = RaceTips::Texts()[0];
    EXPECT_LT(text->GetText().size(), tip.size()) << "typed out, not shown at once";
    // Searching backwards from position 0 can match only at the very start, so this says that the
    // text typed so far is a prefix of the tip.
    EXPECT_EQ(tip.rfind(text->GetText(), 0), 0u);
    Seconds(2.0f);
    EXPECT_EQ(text->GetText(), tip);
    EXPECT_EQ(PlayerPrefs::GetInt(RaceTips::SHOWN_KEY), 1) << "kept as soon as it shows";
    Seconds(RaceTips::TIP_SECONDS);
    EXPECT_FALSE(tips()->m_box->ActiveSelf());
    Seconds(RaceTips::TIP_GAP + 0.2f);
    EXPECT_EQ(tips()->ShowingTip(), 1) << "what grows the legs, next";
    // Tip 1 is cut short by the finish but was marked when it appeared. That is why the next race
    // goes on with tip 2.
    PlayerFinishes();
    Frames(2);
    EXPECT_FALSE(tips()->m_box->ActiveSelf()) << "no tip over the finish";

    // The next race (the same store) goes on with the tip not yet seen, and never repeats one.
    Engine::Get().Reset();
    LoadRace(1);
    StartRace();
    Seconds(RaceTips::FIRST_TIP_DELAY + 0.1f);
    EXPECT_EQ(tips()->ShowingTip(), 2);
    // Long enough for one more tip to appear after the last, if there were one.
    Seconds(RaceTips::TIP_SECONDS + RaceTips::TIP_GAP + 1.0f);
    EXPECT_EQ(tips()->ShowingTip(), -1) << "every tip shown once";
    // 1 + 2 + 4: the bits of tips 0, 1 and 2.
    EXPECT_EQ(PlayerPrefs::GetInt(RaceTips::SHOWN_KEY), 7);

    // Past the first races, a player who never saw them is not taught any more.
    Engine::Get().Reset();
    // An empty store means that no tip counts as shown, so only the level can be what keeps them
    // away here.
    PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
    LoadRace(RaceTips::TEACHING_LEVELS);
    StartRace();
    Seconds(RaceTips::FIRST_TIP_DELAY + 1.0f);
    EXPECT_EQ(tips()->ShowingTip(), -1);
}
