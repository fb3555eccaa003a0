// What the race screen shows and what its panels do: the HUD's placement, progress and time, the
// drawn joypad, the opponents' names, pause (button, Escape, focus), restart, settings, the
// finish placing and the best placing per level, and the faults a new player ran into (presses
// through the level-up screen, keys held over the finish).
#include <gtest/gtest.h>

#include <map>

#include "RaceFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ai/AIController.h"
#include "game/ai/RandomAINameManager.h"
#include "game/common/Utils.h"
#include "game/hud/SwitchToggleWidget.h"
#include "game/hud/TimerWidget.h"
#include "game/race/LevelUpScreen.h"
#include "game/race/RaceHud.h"
#include "game/race/RacePanels.h"
#include "game/race/RaceScreenWidgets.h"
#include "game/race/RaceTips.h"
#include "game/racer/Ragdoll.h"

using namespace engine;

namespace {
// Looks the HUD up anew on each call rather than keeping a pointer, so it stays right after a race
// is reloaded. It needs a live controller with a game screen: neither step is checked for null.
RaceHud* Hud() {
    return GameController::Instance()->m_gameScreen->GetComponent<RaceHud>();
}
std::string PlaceCaption() {
    return Hud()->m_placeText->GetText();
}
std::string TimeCaption() {
    return Hud()->m_timer.Get()->m_display->GetText();
}
// Only queues the event; the game sees it when a frame next runs. A test must therefore call
// Frames or Seconds before it checks the effect, and must queue the matching key-up itself.
void Key(KeyCode key, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = key;
    Input::QueueEvent(e);
}
// The place of each object in the canvas's draw order (a parent before its children, children
// in sibling order): a higher number is drawn later, on top.
void DrawOrder(Transform* t, std::map<GameObject*, int>& order) {
    // The right side of an assignment is evaluated first in C++17, so the size is read before the
    // new key goes in: the root gets 0, its first child 1, and so on down the tree.
    order[t->GetGameObject()] = int(order.size());
    for (Transform* child : t->Children())
        DrawOrder(child, order);
}
// Queued like a key event, so the loss of focus takes effect with the next frame and not at the
// call.
void FocusLost() {
    InputEvent e;
    e.kind = InputEvent::Kind::FocusLost;
    Input::QueueEvent(e);
}
}  // namespace

TEST(RaceStandingsTest, FinishersRankAheadOfRacersByPlace) {
    struct Case {
        float progress;
        int finishPlace;
    };
    // Listed from first to last.
    const Case order[] = {{1.0f, 1}, {0.2f, 2}, {1.0f, 3}, {0.99f, 0}, {0.5f, 0}, {0.0f, 0}};
    // Comparing each entry with the one before it is enough to prove the whole order, as "greater
    // than" carries along the chain. A finish place of 0 means still racing, so 0.99 of the course
    // without a finish ranks below third place, and second place at 0.2 beats third at 1.0.
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_GT(RaceStandings::Points(order[i - 1].progress, order[i - 1].finishPlace),
                  RaceStandings::Points(order[i].progress, order[i].finishPlace))
            << "entry " << i;
    // Progress is held to the range 0 to 1 before it is turned into points: -3 scores the same as
    // the start and 7 the same as the finish line.
    EXPECT_EQ(RaceStandings::Points(-3.0f, 0), 0) << "behind the start counts as the start";
    EXPECT_EQ(RaceStandings::Points(7.0f, 0), RaceStandings::Points(1.0f, 0));
}

TEST(RaceStandingsTest, ProgressRunsFromTheStartToTheFinishAlongX) {
    struct Case {
        float x, expected;
    };
    // The course runs from x = 0 to x = 800, so 400 / 800 gives 0.5, while -50 and 900 lie outside
    // it and are held at 0 and 1.
    for (Case c : {Case{0, 0}, Case{-50, 0}, Case{400, 0.5f}, Case{800, 1}, Case{900, 1}})
        EXPECT_FLOAT_EQ(RaceStandings::Progress(c.x, 0, 800), c.expected) << c.x;
    // Start and finish both at 10 would mean a division by zero; the rule is that such a course
    // reports 0 progress.
    EXPECT_FLOAT_EQ(RaceStandings::Progress(5, 10, 10), 0) << "a course of no length";
    EXPECT_EQ(RaceStandings::PlaceCaption(2, 5), "2nd / 5");
    EXPECT_EQ(LevelCompleteDisplay::PlaceCaption(3), "You came 3rd");
    // Place 0 stands for "no placing yet", and both the finish caption and the best-place caption
    // turn it into empty text instead of an ordinal.
    EXPECT_EQ(LevelCompleteDisplay::PlaceCaption(0), "");
    EXPECT_EQ(StartScreen::BestPlaceCaption(1), "Best: 1st");
    EXPECT_EQ(StartScreen::BestPlaceCaption(0), "");
    EXPECT_EQ(TutorialHint::Caption(int(GameController::ControlMode::VIRTUAL_JOYPAD)),
              "DRAG TO STEER");
    EXPECT_EQ(TutorialHint::Caption(int(GameController::ControlMode::PRESS_TO_MOVE)),
              "HOLD TO MOVE");
}

TEST(JoypadLayoutTest, RingAtThePressKnobUnderTheFingerHeldInTheRing) {
    const Vector2 canvas{1080, 1920};
    struct Case {
        Vector2 down, pointer;
        float scale;
        Vector2 ring, knob;
    };
    const Case cases[] = {
        // At the reference size a pixel is a unit; the element's origin is the screen's centre.
        {{540, 960}, {600, 960}, 1.0f, {0, 0}, {60, 0}},
        // On a half-size screen pixels are doubled into units.
        {{270, 480}, {300, 480}, 0.5f, {0, 0}, {60, 0}},
        // Past the ring's radius the knob stays on its edge.
        {{100, 100}, {100, 600}, 1.0f, {-440, -860}, {-440, -710}},
        {{100, 100}, {100, 100}, 1.0f, {-440, -860}, {-440, -860}},
    };
    for (const Case& c : cases) {
        // Pixels are divided by the scale and then measured from the canvas's centre. In the
        // second case 270 / 0.5 - 540 = 0 for the ring and 300 / 0.5 - 540 = 60 for the knob. In
        // the third the finger is 500 units up but the radius is 150, so the knob stops at -860 +
        // 150 = -710. With no drag at all the knob must sit on the ring's centre, although the
        // drag then has no direction.
        JoypadLayout l = JoypadLayout::For(c.down, c.pointer, canvas, c.scale, 150.0f);
        EXPECT_NEAR(l.ring.x, c.ring.x, 1e-3f);
        EXPECT_NEAR(l.ring.y, c.ring.y, 1e-3f);
        EXPECT_NEAR(l.knob.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(l.knob.y, c.knob.y, 1e-3f);
    }
}

TEST_F(RaceTest, HudShowsPlacementByProgressAndTheRaceTime) {
    LoadRace(0);
    // Play is pressed by hand here so that the captions can be read during the countdown, when the
    // time stands at zero and the total already counts opponents that have yet to spawn.
    Controller()->m_startScreen->GetComponent<StartScreen>()->PressedPlay();
    Frames(2);
    EXPECT_EQ(TimeCaption(), "00:00");
    EXPECT_EQ(PlaceCaption(), "- / 3") << "no place on the grid, before the start";
    StartRace();
    Frames(1);
    // Looks only for the missing placeholder, because which place the player holds in the first
    // frame is not what is being tested.
    EXPECT_EQ(PlaceCaption().find("- /"), std::string::npos) << "a place from the start on";
    Seconds(2.6f);  // every opponent has been spawned by now
    ASSERT_EQ(Controller()->AllGiraffes().size(), 3u);
    // The caption shows whole seconds cut off, not rounded: a little over 2.6 seconds of racing
    // still reads 00:02.
    EXPECT_EQ(TimeCaption(), "00:02");
    // Both opponents well ahead: the player is last.
    for (size_t i = 1; i < 3; ++i) {
        // Index 0 of the racer list is the player, so loops over the opponents start at 1. Moving
        // them 300 along x moves them along the course, the one axis that progress is measured on.
        Transform* t = Controller()->AllGiraffes()[i]->GetTransform();
        t->SetPosition(t->Position() + Vector3(300, 0, 0));
    }
    Frames(2);
    EXPECT_EQ(PlaceCaption(), "3rd / 3");
    // The markers follow: the player's behind the others'.
    auto markerX = [](size_t i) {
        // Marker i belongs to racer i, with the player at 0, so a smaller x means less progress
        // along the bar.
        return Hud()->m_markers[i]->GetComponent<RectTransform>()->AnchoredPosition().x;
    };
    EXPECT_LT(markerX(0), markerX(1));
    EXPECT_LT(markerX(0), markerX(2));
    // The marker slots outnumber this level's three racers; the slot at index 3 has nobody to show
    // and must be switched off.
    EXPECT_FALSE(Hud()->m_markers[3]->ActiveSelf()) << "no fourth racer in this level";
    // A finisher ranks ahead of everyone still on the course, whatever their progress.
    PlayerFinishes();
    Frames(2);
    EXPECT_EQ(PlaceCaption(), "1st / 3");
    EXPECT_FALSE(Hud()->m_progress->ActiveSelf()) << "the finish has the top of the screen";
    const std::string stopped = TimeCaption();
    // Longer than a full second on purpose: a clock that still ran would have changed its
    // whole-second caption at least once in this time.
    Seconds(1.5f);
    EXPECT_EQ(TimeCaption(), stopped) << "the player's time stands after the finish";
}

TEST(NameTagsTest, ATagStaysBelowTheHudsTopBand) {
    // A 1920-unit canvas, a 300-unit band, tags 70 high: a tag's centre is at most 925 up.
    struct Case {
        float y, expected;
    };
    for (Case c : {Case{0, 0}, Case{600, 600}, Case{625, 625}, Case{626, 625}, Case{900, 625},
                   Case{2000, 625}, Case{-900, -900}}) {
        // Heights are measured from the canvas's middle, so the top edge is at 960 and the highest
        // centre allowed is 960 - 300 - 35 = 625. A tag at 625 stays, one at 626 comes down by 1,
        // and one at -900 is left alone since there is no lower limit.
        const Vector2 at = NameTags::BelowTopBand({-120, c.y}, 1920, 300, 35);
        EXPECT_FLOAT_EQ(at.y, c.expected) << c.y;
        EXPECT_FLOAT_EQ(at.x, -120) << "only moved down";
    }
}

TEST(NameTagsTest, ATagAtTheSideOfTheViewKeepsItsWholeName) {
    // A 1080-unit canvas, tags 200 wide: a centre is at most 440 from the middle.
    struct Case {
        float x, expected;
    };
    for (Case c : {Case{0, 0}, Case{440, 440}, Case{441, 440}, Case{900, 440}, Case{-2000, -440},
                   Case{-300, -300}}) {
        // The last argument is half the tag's width: 1080 / 2 - 100 = 440 on either side. A tag at
        // 441 is pulled in to 440 and one at -2000 to -440, while the height passes through
        // unchanged.
        const Vector2 at = NameTags::InsideTheSides({c.x, 250}, 1080, 100);
        EXPECT_FLOAT_EQ(at.x, c.expected) << c.x;
        EXPECT_FLOAT_EQ(at.y, 250) << "only moved in";
    }
    // Here the limit comes out as 100 / 2 - 100 = -50, so the left bound would lie to the right of
    // the right bound and an ordinary clamp has no sensible answer. The tag is centred at 0
    // instead.
    EXPECT_FLOAT_EQ(NameTags::InsideTheSides({300, 0}, 100, 100).x, 0.0f)
        << "wider than the canvas: centred";
    // A tag wholly beyond a side belongs to a racer out of view: it is not shown at all.
    for (Case c : {Case{0, 1}, Case{640, 1}, Case{-640, 1}, Case{641, 0}, Case{-2000, 0}})
        EXPECT_EQ(NameTags::InViewAcross(c.x, 1080, 100), c.expected == 1) << c.x;
}

TEST(NameTagsTest, OverlappingTagsDropBelowEachOtherAndOthersStay) {
    // Tags 200 x 70; a gap of 6 between tags that had to move.
    struct Case {
        const char* what;
        std::vector<Vector2> in, out;
    };
    // A tag that must move goes to the blocking tag's centre minus one height and one gap: 600 -
    // 70 - 6 = 524, and once more 524 - 76 = 448. The higher tag keeps its place. At equal heights
    // the leftmost does, which is why -60 stays at 625 while 0 and 40 drop to 549 and 473. Tags
    // whose centres are exactly one width apart do not overlap.
    const std::vector<Case> cases = {
        {"apart: unmoved",
         {{-300, 500}, {0, 500}, {300, 500}},
         {{-300, 500}, {0, 500}, {300, 500}}},
        {"one on another: the later drops", {{0, 600}, {50, 600}}, {{0, 600}, {50, 524}}},
        {"the lower one drops, whatever the order", {{10, 580}, {0, 600}}, {{10, 524}, {0, 600}}},
        {"three held under the band together",
         {{0, 625}, {40, 625}, {-60, 625}},
         {{0, 549}, {40, 473}, {-60, 625}}},
        {"a drop onto a third tag drops again",
         {{0, 600}, {20, 600}, {0, 540}},
         {{0, 600}, {20, 524}, {0, 448}}},
        {"touching edges are apart", {{0, 600}, {200, 600}}, {{0, 600}, {200, 600}}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector2> sizes(c.in.size(), Vector2(200, 70));
        // Results come back in the order of the input, whatever order the tags were settled in, so
        // tag i of the output is tag i of the input.
        const std::vector<Vector2> out = NameTags::Separate(c.in, sizes, 6.0f);
        ASSERT_EQ(out.size(), c.out.size()) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_FLOAT_EQ(out[i].x, c.out[i].x) << c.what << ", tag " << i;
            EXPECT_FLOAT_EQ(out[i].y, c.out[i].y) << c.what << ", tag " << i;
        }
    }
}

TEST(NameTagsTest, TagsKeepOffTheBoxesThatShowAndKeepTheirOrder) {
    // Tags 200 x 70, a gap of 6; one box 300 x 400 at the centre (the player's racer).
    const std::vector<KeepOutBox> box = {{{0, 0}, {300, 400}}};
    struct Case {
        const char* what;
        std::vector<Vector2> in;
        std::vector<float> rank;
        float ceiling;
        std::vector<Vector2> out;
    };
    // A tag clears the box by half the box, half the tag and the gap: 200 + 35 + 6 = 241, on the
    // side its centre is nearer to. The ceiling applies to the tag's top edge: at 241 that edge is
    // at 276, which fits under 900 but not under 260, so the tag goes below the box instead.
    const std::vector<Case> cases = {
        {"clear of the box: unmoved", {{400, 0}}, {0}, 900, {{400, 0}}},
        {"over its upper half: moves above it", {{0, 150}}, {150}, 900, {{0, 241}}},
        {"over its lower half: moves below it", {{50, -100}}, {-100}, 900, {{50, -241}}},
        {"no room above under the ceiling: below", {{0, 150}}, {150}, 260, {{0, -241}}},
        {"held under the band together: by rank, not by side",
         {{-60, 700}, {40, 700}},
         {500, 900},
         900,
         {{-60, 624}, {40, 700}}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector2> sizes(c.in.size(), Vector2(200, 70));
        // Rank decides who keeps its place where tags collide: of the two at 700, rank 900 stays
        // and rank 500 drops to 700 - 76 = 624, although it is the one further left. Without ranks
        // the left one would have stayed.
        const auto out = NameTags::Separate(c.in, sizes, 6.0f, c.rank, box, c.ceiling);
        ASSERT_EQ(out.size(), c.out.size()) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_FLOAT_EQ(out[i].x, c.out[i].x) << c.what << ", tag " << i;
            EXPECT_FLOAT_EQ(out[i].y, c.out[i].y) << c.what << ", tag " << i;
        }
    }
}

namespace {
// More than half opaque counts as showing, so a hint that has nearly faded out, or an object
// without the component, answers false.
bool ShowsHint() {
    auto* hint = GameController::Instance()->m_tutorialSequence->GetComponent<TutorialHint>();
    return hint && hint->Alpha() > 0.5f;
}
// The search includes inactive objects, so the tags are found even while the race screen is
// hidden. The pointer is good only until the race is reloaded, so it is fetched again rather than
// stored across a reset.
NameTags* Tags() {
    return GameController::Instance()->m_gameScreen->GetComponentInChildren<NameTags>(true);
}
// Strict comparisons on both axes: rectangles that merely share an edge do not overlap, the same
// rule that separating the tags follows.
bool Overlap(const Rect& a, const Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}
}  // namespace

TEST_F(RaceTest, FinishLabelsStayBelowTheBandAndApartAtEveryScreenSize) {
    for (Vector2 screen : {Vector2(540, 960), Vector2(1080, 1920), Vector2(720, 1280)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        // Each screen size gets a fresh engine and an empty in-memory store, so nothing saved by
        // the round before carries over. The screen size is set before the race loads, so that the
        // race starts out at that size.
        Engine::Get().Reset();
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
        Input::SetScreenSize(screen);
        LoadRace(1);
        StartRace();
        Seconds(3.0f);
        const auto& racers = Controller()->AllGiraffes();
        ASSERT_EQ(racers.size(), 5u);
        // Everyone finishes close together, the player last, bunched at the bubbles.
        for (size_t i = 1; i < racers.size(); ++i)
            Finishes(racers[i].Get());
        PlayerFinishes();
        // The band is kept in canvas units while ScreenRect is in pixels, hence the scale: at 540
        // x 960, half the reference size, a band of 300 units would cover 150 pixels.
        const float band = Tags()->m_topBand * Controller()->ScreenScale();
        int shown = 0;
        // Twelve samples, ten frames apart, because the labels move with the racers and the camera
        // and could collide at any moment, not just at the end.
        for (int frame = 0; frame < 120; frame += 10) {
            Frames(10);
            std::vector<Rect> labels;
            for (size_t i = 0; i < Tags()->m_placeTags.size(); ++i) {
                GameObject* tag = Tags()->m_placeTags[i].Get();
                if (!tag->ActiveInHierarchy())
                    continue;
                // Place tags are indexed by racer with the player at 0, unlike the name tags,
                // whose index 0 is the first opponent.
                EXPECT_EQ(Tags()->m_placeLabels[i]->GetText(),
                          Utils::OrdinalNumber(Controller()->FinishPlace(i)));
                const Rect r = tag->GetComponent<RectTransform>()->ScreenRect();
                // Half a pixel of slack allows for rounding between canvas units and pixels.
                EXPECT_LE(r.YMax(), screen.y - band + 0.5f) << "in the HUD's band, racer " << i;
                EXPECT_TRUE(r.Center().x >= 0.0f && r.Center().x <= screen.x)
                    << "a placing over nobody at the screen's edge, racer " << i;
                // Compares with the labels gathered so far in this sample, so each pair is tested
                // once.
                for (const Rect& other : labels)
                    EXPECT_FALSE(Overlap(r, other)) << "labels piled, racer " << i;
                labels.push_back(r);
            }
            // Keeps the best sample, as the labels need not all be up at the same moment. Without
            // this count the test would pass with no label shown at all.
            shown = std::max(shown, int(labels.size()));
        }
        EXPECT_GE(shown, 3) << "the finishers' labels show";
    }
}

TEST_F(RaceTest, ThePlayersRacerWearsAnArrowAndNoTagCoversIt) {
    LoadRace(1);
    StartRace();
    Seconds(3.0f);
    NameTags* tags = Tags();
    ASSERT_TRUE(tags->m_playerMarker->ActiveSelf()) << "the player's racer is marked";
    Camera* camera = Camera::Main();
    const Vector3 head = camera->WorldToScreenPoint(Player()->HeadPos());
    const Rect arrow = tags->m_playerMarker->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(arrow.Center().x, head.x, 8.0f) << "over the racer";
    // Screen y grows upwards, so the arrow's lowest edge has to lie above the head.
    EXPECT_GT(arrow.YMin(), head.y) << "above its head";
    // Opponents straight ahead of the player, one behind another: their heads are seen on
    // the player's racer, their tags are not.
    const auto& racers = Controller()->AllGiraffes();
    // Puts the opponents 28, 36, 44 and 52 units ahead of the player along the course, so that
    // their tags compete for the same patch of screen.
    for (size_t i = 1; i < racers.size(); ++i)
        racers[i]->GetTransform()->SetPosition(Player()->GetTransform()->Position() +
                                               Vector3(20.0f + 8.0f * float(i), 0, 0));
    Frames(2);
    const Vector3 body = camera->WorldToScreenPoint(Player()->GetTransform()->Position());
    // Measured again because the frames since may have moved the racer and the camera, and the
    // arrow with them.
    const Rect arrowNow = tags->m_playerMarker->GetComponent<RectTransform>()->ScreenRect();
    int shown = 0;
    std::vector<Rect> others;
    for (size_t n = 0; n < tags->m_tags.size(); ++n) {
        GameObject* tag = tags->m_tags[n].Get();
        if (!tag->ActiveSelf())
            continue;
        ++shown;
        // The tag shows as its backing, sized to the name.
        const Rect r =
            tags->m_backs[n]->GetGameObject()->GetComponent<RectTransform>()->ScreenRect();
        for (const Vector3& p : {head, body})
            EXPECT_FALSE(r.Contains(Vector2(p))) << tag->Name() << " covers the player's racer";
        EXPECT_FALSE(Overlap(r, arrowNow)) << tag->Name() << " covers the arrow";
        for (const Rect& other : others)
            EXPECT_FALSE(Overlap(r, other)) << tag->Name() << " covers another tag";
        others.push_back(r);
    }
    // Hidden tags are skipped in the loop, so at least one must have been up for its checks to
    // mean anything.
    EXPECT_GT(shown, 0);
}

TEST_F(RaceTest, NameTagsKeepOffTheSteeringHintAndTheTips) {
    LoadRace(0);
    StartRace();
    Seconds(1.0f);  // the hint is up
    NameTags* tags = Tags();
    GameObject* hint = nullptr;
    for (Transform* t : Controller()->m_tutorialSequence->GetTransform()->Children())
        if (t->GetGameObject()->Name() == "Hint")
            hint = t->GetGameObject();
    ASSERT_NE(hint, nullptr);
    // Compares object identity, not names: the hint and the tip box themselves must be on the list
    // that the tags steer clear of.
    auto kept = [&](const GameObject* go) {
        for (const Ref<GameObject>& k : tags->m_keepOut)
            if (k.Get() == go)
                return true;
        return false;
    };
    EXPECT_TRUE(kept(hint)) << "the steering hint";
    auto* tips = Controller()->m_gameScreen->GetComponentInChildren<RaceTips>(true);
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(kept(tips->m_box.Get())) << "the tip box";
    // An opponent whose head is seen on the hint: its tag goes off it.
    Camera* camera = Camera::Main();
    const Rect box = hint->GetComponent<RectTransform>()->ScreenRect();
    Giraffe* opponent = Controller()->AllGiraffes()[1].Get();
    // Aims 120 pixels to the right of the hint's centre, so the tag starts out on the hint but not
    // exactly in its middle.
    const Ray ray = camera->ScreenPointToRay(Vector2(box.Center().x + 120.0f, box.Center().y));
    // Along the ray to the height the tag is shown at over a racer standing there.
    const float above =
        opponent->HeadPos().y - opponent->GetTransform()->Position().y + tags->m_heightAboveHead;
    const float groundY = Player()->GetTransform()->Position().y;
    // Solves the ray for the height at which the tag hangs: ground height plus the distance from
    // the racer's feet to its tag. A racer standing at that x and z would have its tag drawn right
    // on the hint. A positive result means the point lies in front of the camera.
    const float t = (groundY + above - ray.origin.y) / ray.direction.y;
    ASSERT_GT(t, 0.0f);
    const Vector3 at = ray.origin + ray.direction * t;
    opponent->GetTransform()->SetPosition(Vector3(at.x, groundY, at.z));
    Frames(2);
    ASSERT_TRUE(ShowsHint());
    // Name tag 0 belongs to the first opponent, which is racer 1, the one that was just moved. The
    // hint and the tag must both be up, or the overlap check below would prove nothing.
    ASSERT_TRUE(tags->m_tags[0]->ActiveSelf());
    const Rect r = tags->m_backs[0]->GetGameObject()->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FALSE(Overlap(r, box)) << "the tag covers the steering hint";
}

TEST_F(RaceTest, NoOpponentWearsThePlayersLook) {
    for (int livery = 0; livery < 6; ++livery) {
        Engine::Get().Reset();
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
        // Chosen after the store is replaced and before the race loads, so that the player is set
        // up with this livery.
        LiveryManager::SetCurrentLiveryIndex(livery);
        LoadRace(1);
        StartRace();
        Seconds(3.0f);
        const auto& racers = Controller()->AllGiraffes();
        ASSERT_EQ(racers.size(), 5u);
        // Returns the index of the first body that is switched on, or -1 if none is.
        auto bodyOf = [](const Giraffe& g) {
            for (size_t b = 0; b < g.m_bodyTypes.size(); ++b)
                if (g.m_bodyTypes[b]->ActiveSelf())
                    return int(b);
            return -1;
        };
        const int player = bodyOf(*Player());
        // Confirms that the player really wears the chosen livery. Without it, a player with no
        // body showing would give -1 and the comparisons with the opponents would pass for
        // nothing.
        EXPECT_EQ(player, livery);
        for (size_t i = 1; i < racers.size(); ++i)
            EXPECT_NE(bodyOf(*racers[i]), player) << "livery " << livery << ", opponent " << i;
    }
}

TEST_F(RaceTest, ARacerWhoseBodyFellOffKeepsItsNameOverItself) {
    LoadRace(0);
    StartRace();
    Seconds(0.5f);
    ASSERT_GE(Controller()->AllGiraffes().size(), 2u);
    Giraffe* racer = Controller()->AllGiraffes()[1].Get();
    Ragdoll* body = racer->GetRagdoll();
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->HasFallenOff());
    // Destroying the joint stands in for a hard knock; the ragdoll notices the missing joint over
    // the following frames.
    Engine::Destroy(body->m_hipJoint.Get());  // the hip tears
    Frames(2);
    ASSERT_TRUE(body->HasFallenOff());
    // The body lies well to the side of the racer walking on.
    std::vector<std::pair<Transform*, Vector3>> limbs;
    // Positions are noted before anything moves. If one limb is a child of another, moving the
    // parent carries the child along, and a position read after that would count the shift of 40
    // twice.
    for (Rigidbody* rb : body->GetGameObject()->GetComponentsInChildren<Rigidbody>(true))
        limbs.emplace_back(rb->GetTransform(), rb->GetTransform()->Position());
    for (auto& [t, at] : limbs)
        t->SetPosition(at + Vector3(0, 0, 40));
    Frames(2);
    auto* tags = Controller()->m_gameScreen->GetComponentInChildren<NameTags>(true);
    ASSERT_NE(tags, nullptr);
    ASSERT_TRUE(tags->m_tags[0]->ActiveSelf());
    const Vector2 tag =
        tags->m_backs[0]->GetGameObject()->GetComponent<RectTransform>()->ScreenRect().Center();
    Camera* camera = Camera::Main();
    const Vector3 up(0, tags->m_heightAboveHead, 0);
    const Vector3 hips = camera->WorldToScreenPoint(racer->GetTransform()->Position() + up);
    const Vector3 fallen = camera->WorldToScreenPoint(racer->HeadPos() + up);
    // The two possible spots must be over 60 pixels apart, so that the tolerance of 30 below can
    // tell them from each other.
    ASSERT_GT(glm::distance(Vector2(fallen), Vector2(hips)), 60.0f) << "the body lies apart";
    // Only the sideways position is compared, since a tag may be moved up or down to clear other
    // things on the screen.
    EXPECT_LT(std::fabs(tag.x - hips.x), 30.0f) << "the name is over the racer, not the body";
}

TEST_F(RaceTest, TheHudAndTheHintAreDrawnOverTheNameTags) {
    LoadRace(0);
    StartRace();
    Seconds(1.0f);  // the tutorial hint is up
    std::map<GameObject*, int> order;
    DrawOrder(Controller()->m_canvas->GetGameObject()->GetTransform(), order);
    auto* tags = Controller()->m_gameScreen->GetComponentInChildren<NameTags>(true);
    ASSERT_NE(tags, nullptr);
    ASSERT_FALSE(tags->m_tags.empty());
    EXPECT_GT(tags->m_topBand, 0.0f) << "the tags keep out of the HUD's band";
    GameObject* hud[] = {Hud()->m_placeText->GetGameObject(),
                         Hud()->m_timer.Get()->m_display->GetGameObject(), Hud()->m_progress.Get(),
                         Controller()->m_tutorialSequence.Get()};
    for (GameObject* over : hud) {
        // Checked before the lookups below, because the map's operator[] would quietly add a
        // missing object with the value 0.
        ASSERT_TRUE(over && order.count(over)) << "not on the race canvas";
        for (const Ref<GameObject>& tag : tags->m_tags)
            for (Transform* part : tag->GetTransform()->Children())
                EXPECT_GT(order[over], order[part->GetGameObject()])
                    << over->Name() << " is drawn under " << tag->Name();
    }
    EXPECT_TRUE(Controller()->m_tutorialSequence->ActiveInHierarchy());
}

TEST_F(RaceTest, TheJoypadIsDrawnWhileADragSteers) {
    LoadRace(0);
    StartRace();
    JoypadView* view = Controller()->m_gameScreen->GetComponentInChildren<JoypadView>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->m_ring->ActiveSelf());
    // The press plants the ring and the later move drags the knob; each gets its own frame so that
    // the view sees them one after the other.
    PointerDown({270, 300});
    Frames(1);
    PointerMove({270, 400});
    Frames(1);
    ASSERT_TRUE(view->m_ring->ActiveSelf());
    ASSERT_TRUE(view->m_knob->ActiveSelf());
    // 540 x 960 is half the reference size: 100 pixels up is 200 units.
    const Vector2 ring = view->m_ring->GetComponent<RectTransform>()->AnchoredPosition();
    const Vector2 knob = view->m_knob->GetComponent<RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(ring.x, 0.0f, 1e-3f);
    // The press at y = 300 is 600 units, and the canvas's centre is at 960, so the ring belongs at
    // -360. The knob is limited to 150 above it, although the finger went 200.
    EXPECT_NEAR(ring.y, 600.0f - 960.0f, 1e-3f);
    EXPECT_NEAR(knob.y - ring.y, 150.0f, 1e-3f) << "held on the full-speed ring";
    PointerUp({270, 400});
    Frames(1);
    EXPECT_FALSE(view->m_ring->ActiveSelf());
    EXPECT_FALSE(view->m_knob->ActiveSelf());
}

TEST_F(RaceTest, APressOnThePauseButtonSteersNothing) {
    LoadRace(0);
    StartRace();
    GameObject* button = EventSystem::RaycastTopmost({520, 930});
    ASSERT_NE(button, nullptr) << "the pause button sits in the top right corner";
    PointerDown({520, 930});
    Frames(1);
    // Drags 330 pixels away from the button, far enough to steer clearly if the press had been
    // taken for a joypad press.
    PointerMove({520, 600});
    Frames(1);
    EXPECT_FALSE(Controller()->IsJoypadHeld());
    EXPECT_EQ(Player()->m_targetUnitVelocity, Vec::Zero);
    // The pointer returns to the button before it lifts, so the press and the release land on the
    // same object and count as a tap.
    PointerUp({520, 930});
    Frames(1);
    EXPECT_TRUE(Controller()->IsPaused()) << "the tap paused the race";
}

TEST_F(RaceTest, PauseHoldsTheRaceAndResumeGoesOnWhereItStopped) {
    LoadRace(0);
    StartRace();
    Seconds(1.0f);
    GameController* c = Controller();
    GameObject* panel = c->m_pausePanel.Get();
    struct Trigger {
        const char* name;
        // A plain function pointer, so the lambdas may not capture anything; that is why they
        // reach the controller through its instance and not through the local pointer.
        void (*pause)();
    };
    const Trigger triggers[] = {
        {"button", [] { GameController::Instance()->PauseRace(); }},
        {"Escape", [] { Key(KeyCode::Escape, true); }},
        {"focus lost", [] { FocusLost(); }},
        {"app in the background",
         [] {
             // Going to the background and straight back leaves the race paused: returning to the
             // app does not resume it, only the player does.
             Engine::Get().SetPaused(true);
             Engine::Get().SetPaused(false);
         }},
    };
    for (const Trigger& t : triggers) {
        t.pause();
        Frames(1);
        // Releases Escape before the next round, since a key that is still down gives no new
        // press. For the other triggers the release changes nothing.
        Key(KeyCode::Escape, false);
        ASSERT_TRUE(c->IsPaused()) << t.name;
        EXPECT_TRUE(panel->ActiveSelf()) << t.name;
        EXPECT_EQ(Time::TimeScale(), 0.0f) << t.name;
        const Vector3 at = Player()->GetTransform()->Position();
        const std::string time = TimeCaption();
        Seconds(1.0f);
        // Exact equality is meant here: with a time scale of 0 nothing may drift, not even by a
        // rounding error.
        EXPECT_EQ(Player()->GetTransform()->Position(), at) << t.name << ": nothing moves";
        EXPECT_EQ(TimeCaption(), time) << t.name;
        panel->GetComponent<PausePanel>()->Resume();
        Frames(1);
        EXPECT_FALSE(c->IsPaused()) << t.name;
        EXPECT_FALSE(panel->ActiveSelf()) << t.name;
        EXPECT_EQ(Time::TimeScale(), 1.0f) << t.name;
        EXPECT_EQ(c->GetGameState(), GameController::GameState::RACE) << t.name;
    }
    // Escape resumes too.
    c->PauseRace();
    Frames(1);
    // The key was released inside the loop, so this is a new press, and with the race paused the
    // same key resumes it.
    Key(KeyCode::Escape, true);
    Frames(1);
    EXPECT_FALSE(c->IsPaused());
}

TEST_F(RaceTest, NoPauseOnTheStartScreenNorAfterTheFinish) {
    LoadRace(0);
    Key(KeyCode::Escape, true);
    FocusLost();
    Frames(1);
    EXPECT_FALSE(Controller()->IsPaused());
    StartRace();
    PlayerFinishes();
    // Calls the pause directly instead of through a key, which shows that the controller itself
    // refuses once the player has finished.
    Controller()->PauseRace();
    Frames(1);
    EXPECT_FALSE(Controller()->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(RaceTest, APausedCountdownWaits) {
    LoadRace(0);
    Controller()->m_startScreen->GetComponent<StartScreen>()->PressedPlay();
    Seconds(1.5f);
    Controller()->PauseRace();
    ASSERT_TRUE(Controller()->IsPaused());
    // Six seconds would see the countdown out if it kept running under the pause. After resuming,
    // four more are enough to reach the race.
    Seconds(6.0f);
    EXPECT_EQ(Controller()->GetGameState(), GameController::GameState::PRE_RACE);
    Controller()->ResumeRace();
    Seconds(4.0f);
    EXPECT_EQ(Controller()->GetGameState(), GameController::GameState::RACE);
}

TEST_F(RaceTest, RestartRunsTheSameLevelAgainFromItsCountdown) {
    LoadRace(1);
    StartRace();
    Seconds(3.0f);
    Controller()->PauseRace();
    Controller()->m_pausePanel->GetComponent<PausePanel>()->Restart();
    // Checked before any frame runs: the restart itself must lift the pause and restore the time
    // scale, or the new countdown would stand still.
    EXPECT_FALSE(Controller()->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_NE(Controller()->GetGameState(), GameController::GameState::RACE);
    Frames(3);
    ASSERT_NE(Player(), nullptr);
    // Only the new player is there at this point; the opponents join after the race has begun.
    EXPECT_EQ(Controller()->AllGiraffes().size(), 1u) << "the old race's racers are gone";
    // Waits at most 480 frames, so a countdown that never ends fails the assertion below instead
    // of hanging the test.
    for (int i = 0; i < 60 * 8 && Controller()->GetGameState() != GameController::GameState::RACE;
         ++i)
        Frames(1);
    ASSERT_EQ(Controller()->GetGameState(), GameController::GameState::RACE);
    Seconds(3.0f);
    EXPECT_EQ(Controller()->AllGiraffes().size(), 5u) << "every opponent of level index 1";
    EXPECT_EQ(GameManager::GetCurrentLevel(), 1);
    // Moves the clock safely past the three-second mark, where small timing sums could otherwise
    // still read 00:02.
    Seconds(0.1f);
    EXPECT_EQ(TimeCaption(), "00:03") << "the time starts again";
}

TEST_F(RaceTest, RestartDuringTheFinishIsRefusedOnceTheRaceIsOver) {
    LoadRace(0);
    StartRace();
    PlayerFinishes();
    Seconds(7.1f);  // the next start screen, under the level-up screen
    Controller()->RestartLevel();
    // The finish has already moved the player on from level 0 to level 1. A restart accepted now
    // would disturb that progress or the level-up screen, so both must stand unchanged.
    EXPECT_EQ(GameManager::GetCurrentLevel(), 1);
    EXPECT_NE(LevelUpScreen::Live(), nullptr);
}

TEST_F(RaceTest, TheLevelUpScreenCatchesEveryPressAndPlayWaitsForIt) {
    LoadRace(0);
    StartRace();
    PlayerFinishes();
    Seconds(7.1f);
    LevelUpScreen* screen = LevelUpScreen::Live();
    ASSERT_NE(screen, nullptr);
    // Walks up from the object hit to the root, so a press on any part inside the level-up screen
    // counts as landing on it. A hit on nothing answers false.
    auto under = [screen](GameObject* hit) {
        for (Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
            if (t->GetGameObject() == screen->GetGameObject())
                return true;
        return false;
    };
    // While it slides in, nothing of the start screen under it can be pressed; once in, every
    // point of the screen lands on it.
    for (bool slidIn : {false, true}) {
        Frames(slidIn ? 60 : 2);
        // Probes 24 rows of 9 points over the 540 x 960 screen. While the screen slides in, a
        // point may hit nothing or the level-up screen; once it is in place, only the level-up
        // screen will do.
        for (float y = 5; y < 960; y += 40)
            for (float x = 5; x < 540; x += 60) {
                GameObject* hit = EventSystem::RaycastTopmost({x, y});
                if (slidIn)
                    EXPECT_TRUE(under(hit))
                        << x << "," << y << " reaches " << (hit ? hit->Name() : "nothing");
                else
                    EXPECT_TRUE(!hit || under(hit)) << x << "," << y << " reaches " << hit->Name();
            }
    }
    // Play pressed anyway (as a stray tap once did) starts nothing.
    Controller()->m_startScreen->GetComponent<StartScreen>()->PressedPlay();
    Seconds(5.0f);
    EXPECT_NE(Controller()->GetGameState(), GameController::GameState::RACE);
    // An empty list shows that the press did not even spawn the player, which is stronger than the
    // race state alone.
    EXPECT_TRUE(Controller()->AllGiraffes().empty()) << "no racer spawned, no race begun";
}

TEST_F(RaceTest, TheLevelUpScreenSlidesWithoutBaringTheRaceAtItsEdges) {
    LoadRace(0);
    StartRace();
    PlayerFinishes();
    Seconds(7.05f);
    LevelUpScreen* screen = LevelUpScreen::Live();
    ASSERT_NE(screen, nullptr);
    Transform* root = screen->GetTransform();
    const float width = screen->GetGameObject()->GetComponent<RectTransform>()->GetRect().width;
    // In from the right, never past its place (a strip of the race would show at the right).
    float last = root->LocalPosition().x;
    // An x of 0 is in place and a positive x is still to the right. Each frame must be no further
    // right than the last and never left of 0, which rules out a bounce or an overshoot.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const float x = root->LocalPosition().x;
        EXPECT_GE(x, -1e-3f) << "frame " << frame;
        EXPECT_LE(x, last + 1e-3f) << "frame " << frame;
        last = x;
    }
    EXPECT_NEAR(last, 0.0f, 1e-3f) << "in place";
    // Out to the left, never back to the right first, and wholly off the canvas at the end.
    Ref<GameObject> go(screen->GetGameObject());
    screen->PressedUnlockAnim();
    last = 0.0f;
    for (int frame = 0; frame < 60 && go; ++frame) {
        const float x = root->LocalPosition().x;
        EXPECT_LE(x, 1e-3f) << "frame " << frame;
        EXPECT_LE(x, last + 1e-3f) << "frame " << frame;
        last = x;
        // Runs after the position is read, so that the value kept is the last one seen before the
        // screen was destroyed.
        Frames(1);
    }
    EXPECT_FALSE(go) << "gone once out";
    EXPECT_LT(last, -width * 0.9f) << "the screen left the canvas before it went";
}

TEST_F(RaceTest, TheRaceScreenComesOnceTheStartScreenHasGone) {
    LoadRace(0);
    Controller()->m_startScreen->GetComponent<StartScreen>()->PressedPlay();
    auto* group = Controller()->m_gameScreen->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    Frames(1);
    // The race screen is already active but fully transparent while the start screen leaves. The
    // loop has no frame limit and relies on the start screen switching itself off.
    while (Controller()->m_startScreen->ActiveSelf()) {
        ASSERT_TRUE(Controller()->m_gameScreen->ActiveSelf());
        EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "PLAY and the title are never over the HUD";
        Frames(1);
    }
    // The fade is counted from the moment the start screen has gone, with a small margin so that
    // it has surely ended.
    Seconds(RaceHud::FADE_IN_SECONDS + 0.05f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->BlocksRaycasts()) << "the pause button takes presses once shown";
}

TEST_F(RaceTest, KeysHeldOverTheFinishPressNothingOnTheNextStartScreen) {
    LoadRace(1);
    StartRace();
    Key(KeyCode::RightArrow, true);
    Frames(2);
    EXPECT_TRUE(Controller()->IsPressingScreen());
    PlayerFinishes();
    Seconds(7.2f);
    ASSERT_NE(Player(), nullptr);
    EXPECT_FALSE(Controller()->IsPressingScreen()) << "the key is still down, the race is over";
    Key(KeyCode::RightArrow, false);
}

TEST_F(RaceTest, OpponentsCarryNamesFromTheSeededStream) {
    auto namesOfARace = [this] {
        // Seeded before the race loads, so that whatever is drawn while loading and starting comes
        // from the same point in the stream in both runs.
        Random::InitState(5);
        LoadRace(1);
        StartRace();
        Seconds(3.0f);
        std::vector<std::string> names;
        for (size_t i = 0; i < Controller()->AllGiraffes().size(); ++i)
            names.push_back(Controller()->RacerName(i));
        return names;
    };
    const std::vector<std::string> first = namesOfARace();
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0], "You");
    const auto& table = RandomAINameManager::InitialNames();
    for (size_t i = 1; i < first.size(); ++i)
        EXPECT_NE(std::find(table.begin(), table.end(), first[i]), table.end()) << first[i];
    // Without the reset and an empty store the second race could start from what the first one
    // left behind, and equal names would prove less.
    Engine::Get().Reset();
    PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
    EXPECT_EQ(namesOfARace(), first) << "the same seed, the same names";
    // The tags show them over the opponents' heads.
    NameTags* tags = Controller()->m_gameScreen->GetComponentInChildren<NameTags>(true);
    ASSERT_NE(tags, nullptr);
    int shown = 0;
    for (size_t n = 0; n < tags->m_tags.size(); ++n)
        if (tags->m_tags[n]->ActiveSelf()) {
            ++shown;
            // Name tags leave the player out, so tag n shows the name of racer n + 1.
            EXPECT_EQ(tags->m_labels[n]->GetText(), first[n + 1]);
        }
    EXPECT_GT(shown, 0);
}

TEST(RandomAINameManagerSeedTest, NamingNeverReseedsTheGame) {
    // The shuffle draws from the seeded "opponent names" stream: the game's main stream is left
    // exactly where the seed put it, and the same seed gives the same names.
    Random::InitState(9);
    // The first value drawn after seeding with 9. If the shuffle took even one number from the
    // main stream, the draw that follows it below would be a later value and differ.
    const uint32_t expected = Random::NextBits();
    Random::InitState(9);
    std::vector<std::string> names = RandomAINameManager::InitialNames();
    RandomAINameManager::Shuffle(names);
    EXPECT_EQ(Random::NextBits(), expected);
    Random::InitState(9);
    std::vector<std::string> again = RandomAINameManager::InitialNames();
    RandomAINameManager::Shuffle(again);
    EXPECT_EQ(again, names);
}

TEST_F(RaceTest, TheFinishSaysHowYouDidAndTheStartScreenRemembersTheBest) {
    LoadRace(1);
    GameObject* best =
        Controller()->m_startScreen->GetComponent<StartScreen>()->m_bestPlaceBox.Get();
    EXPECT_FALSE(best->ActiveSelf()) << "never finished: no best placing";
    StartRace();
    Seconds(3.0f);
    // Two opponents finish first, which makes the player third.
    Finishes(Controller()->AllGiraffes()[1].Get());
    Finishes(Controller()->AllGiraffes()[2].Get());
    PlayerFinishes();
    Seconds(1.1f);
    auto* complete = Controller()->m_levelCompleteSequence->GetComponent<LevelCompleteDisplay>();
    EXPECT_EQ(complete->m_placeText->GetText(), "You came 3rd");
    EXPECT_EQ(GameController::BestPlace(1), 3);
    // With the 1.1 seconds above this makes 7.3 since the finish, long enough for the next level's
    // start screen to be up.
    Seconds(6.2f);
    ASSERT_EQ(GameManager::GetCurrentLevel(), 2);
    EXPECT_FALSE(best->ActiveSelf()) << "level index 2 has not been finished";
    // The start screen of level index 1 shows its best.
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 1);
    // The box is brought up to date when the start screen is switched on, so after changing the
    // stored level it has to be turned off and on again.
    Controller()->m_startScreen->SetActive(false);
    Controller()->m_startScreen->SetActive(true);
    ASSERT_TRUE(best->ActiveSelf());
    EXPECT_EQ(Controller()->m_startScreen->GetComponent<StartScreen>()->m_bestPlaceText->GetText(),
              "Best: 3rd");
}

TEST_F(RaceTest, SettingsSwitchesAndTheControlModeAreStored) {
    LoadRace(0);
    GameObject* panel = Controller()->m_settingsPanel.Get();
    panel->GetComponent<SettingsPanel>()->Open();
    ASSERT_TRUE(panel->ActiveSelf());
    auto toggles = panel->GetComponentsInChildren<TBGameplay::SwitchToggleWidget>(true);
    ASSERT_EQ(toggles.size(), 3u);
    for (auto* toggle : toggles) {
        const auto which = toggle->m_switch;
        // The store is empty at the start, so this also shows that each switch is on by default.
        ASSERT_TRUE(TBGameplay::SwitchToggleWidget::IsSwitchOn(which));
        toggle->OnTogglePressed();
        EXPECT_FALSE(TBGameplay::SwitchToggleWidget::IsSwitchOn(which));
        EXPECT_FALSE(toggle->m_on->ActiveSelf());
        EXPECT_TRUE(toggle->m_off->ActiveSelf());
    }
    panel->GetComponent<SettingsPanel>()->UsePressToMove();
    EXPECT_EQ(Controller()->GetControlMode(), GameController::ControlMode::PRESS_TO_MOVE);
    // The argument is the fallback for when nothing usable is stored. Passing the other mode shows
    // that the answer came from the store.
    EXPECT_EQ(GameController::StoredControlMode(GameController::ControlMode::VIRTUAL_JOYPAD),
              GameController::ControlMode::PRESS_TO_MOVE);
    EXPECT_TRUE(Player()->GetGameObject()->GetComponent<AIController>()->Enabled())
        << "pressing moves the racer along its own path";
    panel->GetComponent<SettingsPanel>()->UseJoypad();
    EXPECT_FALSE(Player()->GetGameObject()->GetComponent<AIController>()->Enabled());
    // A stored value that is no control mode leaves the designer's default.
    PlayerPrefs::SetInt(GameController::CONTROL_MODE_KEY, 7);
    // The joypad was the last valid choice, so getting the press mode back shows that 7 gives way
    // to the fallback and not to the earlier value.
    EXPECT_EQ(GameController::StoredControlMode(GameController::ControlMode::PRESS_TO_MOVE),
              GameController::ControlMode::PRESS_TO_MOVE);
    // Escape closes the panel.
    Key(KeyCode::Escape, true);
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(RaceTest, AnUntouchedStartScreenAsksForFewerFramesUntilTheNextTouch) {
    LoadRace();
    ASSERT_EQ(engine::Time::TargetFrameRate(), 60);
    // One second short of the idle limit; the 1.5 seconds that follow end half a second past it,
    // so the change must fall in between.
    Seconds(StartScreen::IDLE_SECONDS - 1.0f);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60) << "not idle yet";
    Seconds(1.5f);
    EXPECT_EQ(engine::Time::TargetFrameRate(), StartScreen::IDLE_FRAME_RATE);
    // A move without a press is enough to count as a touch, and it restarts the idle count from
    // zero.
    PointerMove({270, 400});  // a finger (or the mouse) wakes it at once
    Frames(1);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    Seconds(StartScreen::IDLE_SECONDS + 0.5f);
    EXPECT_EQ(engine::Time::TargetFrameRate(), StartScreen::IDLE_FRAME_RATE) << "idle again";
    // Playing leaves the idle rate behind, and the race keeps the full rate untouched.
    StartRace();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    // Runs the race longer than the idle limit with no input at all: the lower rate belongs to the
    // start screen and must not return here.
    Seconds(StartScreen::IDLE_SECONDS + 1.0f);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}
