// Clips and controllers as data: what curves drive (transforms, active flags and component fields
// on the animated object and its children), how broken files are reported, and the example
// assets the game's screens follow.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "AnimProbe.h"
#include "EngineFixture.h"
#include "LoadedAsset.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"

using namespace engine;

namespace {

// Gives a test a scratch folder but switches the assets root to it only at the first Write. Tests
// that write nothing, such as the two on the example assets, therefore keep loading from the root
// that was set before.
class AnimationClipTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time apart. Tests within one
        // process reuse the path, which works because TearDown deletes the folder.
        m_dir = std::filesystem::temp_directory_path() /
                ("stilt_anim_test_" + std::to_string(::getpid()));
        // Write does not create folders, so "anim" has to exist before a test writes a clip or
        // controller into it.
        std::filesystem::create_directories(m_dir / "anim");
    }
    void TearDown() override {
        // The root goes back first, so that it does not name a folder that has just been deleted.
        RestoreRoot();
        std::filesystem::remove_all(m_dir);
        EngineTest::TearDown();
    }
    /// Writes a file into a scratch assets folder and makes it the assets root.
    void Write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a loader opens the file.
        std::ofstream(m_dir / rel) << text;
        // A non-empty m_oldRoot means the switch has been made. Without this check a second Write
        // would save the scratch folder as the old root, and TearDown would restore the wrong one.
        if (m_oldRoot.empty()) {
            m_oldRoot = Assets::Root();
            Assets::SetRoot(m_dir.string());
        }
    }
    void RestoreRoot() {
        if (!m_oldRoot.empty())
            Assets::SetRoot(m_oldRoot);
        // Clearing the saved root makes another call do nothing and lets a later Write switch
        // again.
        m_oldRoot.clear();
    }

    /// Root "Rig" with a probe, child "Arm" and grandchild "Arm/Hand" with a probe of its own.
    GameObject* Rig() {
        GameObject* rig = GameObject::Create("Rig");
        rig->AddComponent<AnimProbe>();
        GameObject* arm = GameObject::Create("Arm", rig->GetTransform());
        GameObject* hand = GameObject::Create("Hand", arm->GetTransform());
        // The second probe lets a test tell a curve with the path "Arm/Hand" from one without a
        // path, although both name the same component type and may name the same field.
        hand->AddComponent<AnimProbe>();
        return rig;
    }
    // Puts the clip inline into a controller whose single state "Play" is the one that starts. The
    // tests then step the animator by calling Update themselves, so the time in the clip is the
    // sum of the steps they pass.
    static Animator* Animate(GameObject* go, const nlohmann::json& clip) {
        std::string error;
        auto c = AnimatorController::FromJson({{"states", {{{"name", "Play"}, {"clip", clip}}}}},
                                              "rig.json", error);
        // A failed parse gives a null controller and fills error, which is printed here to show
        // what is wrong with the test's clip.
        EXPECT_TRUE(c) << error;
        auto* a = go->AddComponent<Animator>();
        a->SetController(c);
        return a;
    }

    std::filesystem::path m_dir;
    std::string m_oldRoot;
};

TEST_F(AnimationClipTest, ClipsDriveComponentFieldsAndChildTransforms) {
    GameObject* rig = Rig();
    Transform* arm = rig->GetTransform()->Find("Arm");
    Transform* hand = rig->GetTransform()->Find("Arm/Hand");
    auto* rigProbe = rig->GetComponent<AnimProbe>();
    auto* handProbe = hand->GetGameObject()->GetComponent<AnimProbe>();
    // The x and z set here have no curve, so they show whether driving y alone overwrites the rest
    // of the vector. The arm's y of 4 does the same for a transform.
    rigProbe->m_offset = Vector3(3, 0, 9);
    arm->SetLocalPosition(Vector3(0, 4, 0));
    // A full key holds a time, a value and two tangents. Where the tangents equal the slope
    // between the keys the curve is a straight line: m_offset.y rises by 5 a second, from 0 to 10
    // in 2 s. Tangents of "inf" hold the value until the next key, so m_visible stays 1 up to 1.5
    // s and then drops to 0.
    Animator* a = Animate(rig, nlohmann::json::parse(R"({"length": 2, "curves": [
        {"component": "AnimProbe", "property": "m_offset.y", "curve": [[0, 0, 5, 5], [2, 10, 5, 5]]},
        {"component": "AnimProbe", "property": "m_roll", "curve": [[0, 0, 45, 45], [2, 90, 45, 45]]},
        {"component": "AnimProbe", "property": "m_visible", "curve": [[0, 1, "inf", "inf"], [1.5, 0, 0, 0]]},
        {"path": "Arm/Hand", "component": "AnimProbe", "property": "m_tint.a", "curve": [[0, 1, -0.5, -0.5], [2, 0, -0.5, -0.5]]},
        {"path": "Arm", "property": "localPosition.x", "curve": [[0, 0, 2, 2], [2, 4, 2, 2]]},
        {"path": "Arm/Hand", "property": "localRotation.y", "curve": [[0, 0, 45, 45], [2, 90, 45, 45]]},
        {"property": "localScale.z", "curve": [[0, 1, 0.5, 0.5], [2, 2, 0.5, 0.5]]}]})"));
    // One second is halfway through the clip, so the straight curves give the middle of their two
    // values, and m_visible has not reached its step at 1.5 s.
    a->Update(1.0f);
    EXPECT_FLOAT_EQ(rigProbe->m_offset.y, 5.0f);
    EXPECT_FLOAT_EQ(rigProbe->m_offset.x, 3.0f)
        << "parts of a field no curve drives keep their value";
    EXPECT_FLOAT_EQ(rigProbe->m_offset.z, 9.0f);
    EXPECT_FLOAT_EQ(rigProbe->m_roll, 45.0f);
    EXPECT_TRUE(rigProbe->m_visible);
    EXPECT_FLOAT_EQ(handProbe->m_tint.a, 0.5f);
    EXPECT_FLOAT_EQ(handProbe->m_tint.r, 1.0f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().y, 4.0f) << "axes no curve drives keep their value";
    // Euler 45 about y turns +X into (cos 45, 0, -sin 45).
    Vector3 turned = hand->LocalRotation() * Vec::Right;
    EXPECT_NEAR(turned.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(turned.z, -std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(rig->GetTransform()->LocalScale().z, 1.5f);
    EXPECT_FLOAT_EQ(rig->GetTransform()->LocalScale().x, 1.0f);
    // The second step reaches 2 s, the end of the clip, where the last keys apply.
    a->Update(1.0f);
    EXPECT_FALSE(rigProbe->m_visible);
    // The hand has no offset of its own, so its world x is the arm's 4. The rig's scale changes
    // along z alone and leaves x as it is.
    EXPECT_NEAR(hand->Position().x, 4.0f, 1e-5f) << "the child's world position follows its parent";
}

TEST_F(AnimationClipTest, ActiveFlagSwitchesObjectsAndTheirHooks) {
    GameObject* rig = Rig();
    GameObject* hand = rig->GetTransform()->Find("Arm/Hand")->GetGameObject();
    // A step curve: the flag is 1 from 0 s and 0 from 0.5 s, with no values in between.
    Animator* a = Animate(rig, nlohmann::json::parse(R"({"length": 1, "curves": [
        {"path": "Arm/Hand", "property": "active", "curve": [[0, 1, "inf", "inf"], [0.5, 0, "inf", "inf"]]}]})"));
    a->Update(0.25f);
    EXPECT_TRUE(hand->ActiveSelf());
    // The time is now 0.75 s, past the step.
    a->Update(0.5f);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(hand->GetComponent<AnimProbe>()->IsActiveAndEnabled());
    // Starts the state again from its beginning. The animator sits on the root, which the clip
    // leaves active, so it can still reach the hand and switch it back on.
    a->Play("Play", 0, 0.0f);
    a->Update(0.1f);
    EXPECT_TRUE(hand->ActiveInHierarchy()) << "an object switched off by a clip comes back with it";
}

TEST_F(AnimationClipTest, TargetsAreLookedUpOnceAndMissingOnesAreSkipped) {
    GameObject* rig = Rig();
    Transform* arm = rig->GetTransform()->Find("Arm");
    // The capture starts before the animator exists, so it catches the warnings whether targets
    // are looked up when the controller is set or at the first update.
    LogCapture log;
    // The first two curves fail in different ways: "Leg" does not exist, while "Arm" exists but
    // has no probe. The third is valid and must play regardless.
    Animator* a = Animate(rig, nlohmann::json::parse(R"({"length": 1, "curves": [
        {"path": "Leg", "property": "localPosition.x", "curve": [[0, 1]]},
        {"path": "Arm", "component": "AnimProbe", "property": "m_roll", "curve": [[0, 1]]},
        {"path": "Arm", "property": "localPosition.x", "curve": [[0, 0, 1, 1], [1, 1, 1, 1]]}]})"));
    a->Update(0.5f);
    EXPECT_TRUE(log.Contains("no object at path \"Leg\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("no AnimProbe on \"Arm\"", LogLevel::Warning));
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 0.5f) << "the curves that found a target still play";

    // Bound once: renaming the child does not lose it, and nothing is looked up per frame.
    log.Clear();
    arm->GetGameObject()->SetName("Renamed");
    // The clip is now at 0.5 + 0.25 = 0.75 s, and the line of slope 1 gives the same number for x.
    a->Update(0.25f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 0.75f);
    // The missing targets are not reported again either, so a faulty clip does not fill the log
    // frame after frame.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Looking targets up again finds the renamed child gone.
    a->Rebind();
    // A step of zero makes the animator look up its targets without moving the clip on.
    a->Update(0.0f);
    EXPECT_TRUE(log.Contains("no object at path \"Arm\"", LogLevel::Warning));

    // A destroyed target is skipped, not written through.
    GameObject* leg = GameObject::Create("Leg", rig->GetTransform());
    // "Leg" exists by now, so this lookup binds the curve that had no target before. The object
    // must be bound first for its destruction to test anything.
    a->Rebind();
    a->Update(0.0f);
    Engine::DestroyImmediate(leg);
    a->Update(0.1f);
    // Getting here without a crash is the result; there is no value left to compare.
    SUCCEED();
}

TEST_F(AnimationClipTest, BrokenClipsNameTheCurveOrEventAndWhatIsWrong) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // A component curve is resolved from type to field to part, and the cases fail at each stage:
    // "Periscope" at the type, "m_rol" at the field, "m_offset.q" at the part. A curve yields one
    // number, so "m_offset" without a part is refused, and so is "m_roll.x", since a float has no
    // parts.
    const Case cases[] = {
        {R"({"wrapMode": "Forever"})", "\"wrapMode\" must be"},
        {R"({"lenght": 1})", "unknown key \"lenght\""},
        {R"({"length": -1})", "\"length\" must be"},
        {R"({"curves": [{"property": "localPosition.w", "curve": []}]})",
         "curves[0]: unknown property \"localPosition.w\""},
        {R"({"curves": [{"property": "position.x", "curve": []}]})", "unknown property"},
        {R"({"curves": [{"property": "localPosition.x"}]})", "needs a \"curve\""},
        {R"({"curves": [{"property": "localPosition.x", "curve": [[0]]}]})", "bad curve key"},
        {R"({"curves": [{"property": "localPosition.x", "curve": []}, {"component": "Periscope", "property": "m_fov", "curve": []}]})",
         "curves[1]: unknown component type \"Periscope\""},
        {R"({"curves": [{"component": "AnimProbe", "property": "m_rol", "curve": []}]})",
         "has no field \"m_rol\""},
        {R"({"curves": [{"component": "AnimProbe", "property": "m_label", "curve": []}]})",
         "cannot be animated"},
        {R"({"curves": [{"component": "AnimProbe", "property": "m_offset", "curve": []}]})",
         "name one (m_offset.x"},
        {R"({"curves": [{"component": "AnimProbe", "property": "m_offset.q", "curve": []}]})",
         "has no part \"q\""},
        {R"({"curves": [{"component": "AnimProbe", "property": "m_roll.x", "curve": []}]})",
         "has no part \"x\""},
        {R"({"length": 1, "events": [{"time": 2, "function": "Late"}]})",
         "lies past the clip's length"},
        {R"({"events": [{"time": 0}]})", "events[0]: needs a \"function\""},
        {R"({"events": [{"time": 0, "function": "F", "int": 1, "string": "s"}]})",
         "at most one argument"},
        {R"({"events": [{"time": 0, "function": "F", "int": 1.5}]})", "\"int\" must be an integer"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The JSON is passed in already parsed, so the path is just the name that messages begin
        // with and no such file has to exist.
        auto clip =
            AnimationClip::FromJson(nlohmann::json::parse(c.json), "anim/Bad.clip.json", error);
        EXPECT_FALSE(clip) << c.json;
        // The file name and the description are searched for separately, which leaves the wording
        // between them free to change.
        EXPECT_NE(error.find("anim/Bad.clip.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST_F(AnimationClipTest, BrokenControllersNameTheLayerAndState) {
    Write("anim/Good.clip.json", R"({"length": 1})");
    // The text stops in the middle of an object, so it fails as JSON before any clip key is looked
    // at.
    Write("anim/Broken.clip.json", R"({"length": )");
    struct Case {
        const char* json;
        const char* expected;
    };
    // Messages lead from the outside in: layer, state, clip, then the clip's own error. An inline
    // clip goes by its state's name, hence "clip: A:". A layer without a name becomes "Base
    // Layer", so two unnamed layers clash. Once "layers" is given, "states" beside it counts as an
    // unknown key.
    const Case cases[] = {
        {R"({"states": []})", "needs a non-empty \"states\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states are named \"A\""},
        {R"({"states": [{"name": "A", "exit": {"to": "B"}}]})", "exit to unknown state \"B\""},
        {R"({"states": [{"name": "A", "exit": {"to": "A", "exitTime": -1}}]})",
         "\"exitTime\" must be"},
        {R"({"defaultState": "B", "states": [{"name": "A"}]})",
         "\"defaultState\" \"B\" is not one of the states"},
        {R"({"states": [{"name": "A", "clip": "anim/Missing.clip.json"}]})",
         "state \"A\": clip \"anim/Missing.clip.json\": cannot open"},
        {R"({"states": [{"name": "A", "clip": "anim/Broken.clip.json"}]})",
         "anim/Broken.clip.json: not valid JSON"},
        {R"({"states": [{"name": "A", "clip": "../outside.json"}]})",
         "must be relative to the assets folder"},
        {R"({"states": [{"name": "A", "clip": {"wrapMode": 3}}]})",
         "state \"A\": clip: A: \"wrapMode\" must be"},
        {R"({"states": [{"name": "A", "loop": "yes"}]})", "\"loop\" must be true or false"},
        {R"({"layers": [{"states": [{"name": "A"}]}, {"states": [{"name": "B"}]}]})",
         "two layers are named \"Base Layer\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "speeed": 2}]}]})",
         "layers[0]: states[0]: unknown key \"speeed\""},
        {R"({"layers": [], "states": []})", "unknown key \"states\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // Clip paths in these cases are resolved against the scratch folder, which the two writes
        // above have made the assets root.
        auto ctrl = AnimatorController::FromJson(nlohmann::json::parse(c.json),
                                                 "anim/Bad.controller.json", error);
        EXPECT_FALSE(ctrl) << c.json;
        EXPECT_NE(error.find("anim/Bad.controller.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
    std::string error;
    // A valid controller loads by the same route, which shows that the failures above come from
    // the mistakes and not from the scratch folder.
    EXPECT_TRUE(AnimatorController::FromJson(
        nlohmann::json::parse(R"({"states": [{"name": "A", "clip": "anim/Good.clip.json"}]})"),
        "ok", error))
        << error;
}

TEST_F(AnimationClipTest, AssetsAreSharedWhileInUseAndReadAgainAfter) {
    Write("anim/Pose.clip.json", R"({"length": 1})");
    auto first = MustLoad(AnimationClip::LoadAsset("anim/Pose.clip.json"));
    ASSERT_TRUE(first);
    // The name is the file name without its folder and without ".clip.json".
    EXPECT_EQ(first->Name(), "Pose");
    EXPECT_EQ(first->AssetPath(), "anim/Pose.clip.json");
    // This compares pointers: while first holds the clip, a second load must return the same
    // object, not an equal copy.
    EXPECT_EQ(MustLoad(AnimationClip::LoadAsset("anim/Pose.clip.json")), first);
    // Drops the last reference. If the clip were still held, the next load would return the old
    // one with length 1 and miss the rewritten file.
    first.reset();
    Write("anim/Pose.clip.json", R"({"length": 3})");
    auto second = MustLoad(AnimationClip::LoadAsset("anim/Pose.clip.json"));
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->Length(), 3.0f) << "an asset nobody holds is read again";
}

TEST_F(AnimationClipTest, ABrokenControllerInATemplateNamesBothFiles) {
    Write("anim/Bad.controller.json", R"({"states": [{"name": "A", "exit": {"to": "Z"}}]})");
    auto templ =
        Template::FromJson(nlohmann::json::parse(R"({"objects": [{"name": "Screen", "components": [
        {"type": "Animator", "m_controller": "anim/Bad.controller.json"}]}]})"),
                           "templates/Screen.json");
    // The template has already been parsed at this point without opening the controller; the error
    // is expected when the object is built and its m_controller field is filled in.
    try {
        Instantiate(*templ);
        FAIL() << "a broken controller must not load";
    } catch (const SceneLoadError& e) {
        std::string msg = e.what();
        // The three checks follow the way to the mistake: the template file, the field that names
        // the controller, and the controller's own complaint about the exit to "Z".
        EXPECT_NE(msg.find("templates/Screen.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find("m_controller"), std::string::npos) << msg;
        EXPECT_NE(msg.find("exit to unknown state \"Z\""), std::string::npos) << msg;
    }
}

// The example countdown: three CountDown events a second apart, StartCarDriving at 3 s, the "Go"
// sign shown from then on for half a second, then back to the hidden state.
TEST_F(AnimationClipTest, ExampleCountdownRaisesItsEventsOnTime) {
    auto ctrl = MustLoad(AnimatorController::LoadAsset("anim/examples/Countdown.controller.json"));
    ASSERT_TRUE(ctrl);
    GameObject* countdown = GameObject::Create("Countdown");
    auto* probe = countdown->AddComponent<AnimProbe>();
    // Both children are in place before the controller is set, because a curve whose target is
    // missing at lookup is skipped.
    GameObject* digit = GameObject::Create("Digit", countdown->GetTransform());
    GameObject* go = GameObject::Create("Go", countdown->GetTransform());
    auto* a = countdown->AddComponent<Animator>();
    a->SetController(ctrl);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("hidden"));
    // The controller rests in "hidden" until it is told to play, so the countdown's time starts
    // here, and the frame counts below are measured from this call.
    a->Play("countdown", 0, 0.0f);
    // One frame is enough for the first CountDown, which lies at the very start of the clip; an
    // event at time 0 must not be lost.
    Frames(1);
    EXPECT_EQ(probe->m_countDowns, 1);
    EXPECT_NEAR(digit->GetTransform()->LocalScale().x, 1.6f, 0.05f) << "the digit pops in";
    EXPECT_FALSE(go->ActiveSelf());
    Frames(100);  // 1.68 s
    EXPECT_EQ(probe->m_countDowns, 2);
    Frames(30);  // 2.18 s
    EXPECT_EQ(probe->m_countDowns, 3);
    EXPECT_EQ(probe->m_starts, 0);
    Frames(60);  // 3.18 s
    EXPECT_EQ(probe->m_starts, 1);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FALSE(digit->ActiveSelf());
    // That makes 251 frames, or 4.18 s, well past the half second for which the sign is shown
    // after 3 s.
    Frames(60);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("hidden"));
    EXPECT_FALSE(go->ActiveSelf());
    // The counts have not moved since the last check, so returning to "hidden" raises none of the
    // events again.
    EXPECT_EQ(probe->m_countDowns, 3);
    EXPECT_EQ(probe->m_starts, 1);
}

// The example screen, placed from a template that names its controller by path: the intro moves
// the panel up into place and hands over to the idle loop; the outro at double speed sends it
// away and switches it off in half a second.
TEST_F(AnimationClipTest, ExampleScreenFromATemplate) {
    auto templ = Template::FromJson(nlohmann::json::parse(R"({"objects": [{"name": "Screen",
        "components": [{"type": "Animator", "m_controller": "anim/examples/Screen.controller.json"},
                       {"type": "AnimProbe"}],
        "children": [{"name": "Panel", "children": [{"name": "Badge"}]}]}]})"),
                                    "templates/Screen.json");
    GameObject* screen = Instantiate(*templ);
    auto* a = screen->GetComponent<Animator>();
    // Stops the test here if the template did not load its controller, since the lines below use
    // the animator without checking it.
    ASSERT_TRUE(a && a->Controller());
    Transform* panel = screen->GetTransform()->Find("Panel");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Default"));
    a->Play("intro", 0, 0.0f);
    // A zero step applies the intro's first pose before any time passes, so the start values can
    // be compared without allowing for a frame of movement.
    a->Update(0.0f);
    EXPECT_FLOAT_EQ(panel->LocalPosition().y, -400.0f);
    EXPECT_FLOAT_EQ(screen->GetTransform()->LocalScale().x, 0.8f);
    // Thirty frames are half a second, by which time the intro has ended and its exit has led to
    // "idle".
    Frames(30);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("idle"));
    EXPECT_FLOAT_EQ(screen->GetTransform()->LocalScale().x, 1.0f) << "the intro's end pose stays";
    Frames(60);
    EXPECT_NEAR(panel->LocalPosition().y, 12.0f, 0.05f) << "a second into the idle loop";
    // About two seconds into "idle", its event must have been raised once: neither missed nor
    // repeated.
    Frames(60);
    EXPECT_EQ(screen->GetComponent<AnimProbe>()->m_idleLoops, 1);
    a->Play("outro", 0, 0.0f);
    // Fifteen frames are 0.25 s, which at speed 2 covers 0.5 s of the clip. A normalised time of
    // 0.5 thus means the clip itself is one second long.
    Frames(15);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f) << "speed 2";
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    // Another 0.25 s brings the clip to its end, where the panel is switched off. Its position can
    // still be read while it is inactive and shows that the last pose was applied as well.
    Frames(15);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(panel->LocalPosition().y, 600.0f, 1e-3f);
}

}  // namespace
