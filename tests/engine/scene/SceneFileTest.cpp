/*
 * Checks how JSON content turns into live game objects, and how content that cannot be used is
 * refused with a message. Tests write small files into the fixture's asset folder, load them as a
 * scene or a template, and read the result through Walker, a component whose reflected fields take
 * numbers, text, an enum, references, a list, a curve and an asset. Scene loads and unloads are
 * only requested by the call and take effect when Frames runs, so the tests step a frame before
 * they look. Tests of faulty content search the message for a fragment instead of comparing all of
 * it. The last part gives the asset readers folders, an oversized image and numbers beyond a
 * field's limits.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "AssetFolderTest.h"
#include "LoadedAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLoader.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {
enum class Mood { CALM, ANGRY };
}
// The names stand in the order of the enumerators. A file gives the name as a string, so "ANGRY"
// loads as Mood::ANGRY, while "HAPPY", which is not listed, ends the load with "unknown value".
ENGINE_ENUM_NAMES(Mood, "CALM", "ANGRY");

namespace {
// A plain struct, not a component. Having its own Reflect lets Walker hold a list of them, and
// lets the references inside each list element be resolved like those of a component.
struct LegSlot {
    float m_length = 1.0f;
    Ref<GameObject> m_foot;
    static void Reflect(TypeBuilder<LegSlot>& t) {
        ENGINE_FIELD(t, m_length);
        ENGINE_FIELD(t, m_foot);
    }
};

// The last two members, m_speedAtAwake and m_jumps, are left out of Reflect: they record what the
// hooks and calls did, and a file that named them would be refused as having an unknown field.
class Walker : public Component {
public:
    static void Reflect(TypeBuilder<Walker>& t) {
        ENGINE_FIELD(t, m_speed);
        ENGINE_FIELD(t, m_count);
        ENGINE_FIELD(t, m_title);
        ENGINE_FIELD(t, m_offset);
        ENGINE_FIELD(t, m_tint);
        ENGINE_FIELD(t, m_mood);
        ENGINE_FIELD(t, m_target);
        ENGINE_FIELD(t, m_buddy);
        ENGINE_FIELD(t, m_legs);
        ENGINE_FIELD(t, m_curve);
        ENGINE_FIELD(t, m_spawn);
        // Registered methods are found by this string at run time. A name that is not registered,
        // such as "Fly" in MethodsByName, makes InvokeMethod return false.
        t.Method("Jump", &Walker::Jump);
        t.Method("Add", &Walker::Add);
    }
    // Keeps the speed as it was when the hook ran. Had the hook run before the file's fields were
    // set, it would have seen the default 1.0 instead of the file's 3.5.
    void Awake() { m_speedAtAwake = m_speed; }
    void Jump() { ++m_jumps; }
    void Add(int n) { m_count += n; }

    float m_speed = 1.0f;
    int m_count = 0;
    std::string m_title;
    Vector3 m_offset{0};
    Color m_tint;
    Mood m_mood = Mood::CALM;
    // A reference that notices destruction: it tests false once its object is gone, which
    // SingleLoadKeepsThePersistentSet relies on.
    Ref<GameObject> m_target;
    Ref<Walker> m_buddy;
    std::vector<LegSlot> m_legs;
    AnimationCurve m_curve;
    // Written in a file as an asset path. If that template cannot be loaded, the load of the whole
    // scene fails with "cannot load asset".
    std::shared_ptr<Template> m_spawn;
    // Starts at -1, a value no test loads as a speed, so a hook that never ran cannot be mistaken
    // for one that saw the default of 1.0.
    float m_speedAtAwake = -1.0f;
    int m_jumps = 0;
};
// Makes the type known under the name that files give in "type". Several tests below depend on it,
// since a name without a registration is refused as an unknown component type.
ENGINE_REGISTER_COMPONENT(Walker);

using SceneFileTest = AssetFolderTest;

// A value starting with @ refers to an id in the same file, either an object ("@foot") or a
// component ("@w"). "@foot" is used before the child that defines it appears, and "@w" is used
// inside the very component it names, so references can only be settled once the objects exist.
// Other tests reuse this text, so changing a value here changes what they expect.
const char* RACER = R"({"objects": [{"id": "root", "name": "Racer", "layer": "Feet", "components": [
    {"type": "Walker", "id": "w", "m_speed": 3.5, "m_title": "Big", "m_mood": "ANGRY",
     "m_offset": [1, 2, 3], "m_tint": "#ff8000", "m_target": "@foot", "m_buddy": "@w",
     "m_legs": [{"m_length": 2, "m_foot": "@foot"}, {"m_foot": "@root"}],
     "m_curve": [[0, 0, 0, 0], [1, 10, 0, 0]]}],
   "children": [{"id": "foot", "name": "Foot", "position": [0, -1, 0], "rotation": [0, 90, 0]}]}]})";

TEST_F(SceneFileTest, TemplateFieldsAndInternalReferences) {
    Write("templates/Racer.json", RACER);
    auto t = MustLoad(Template::LoadAsset("templates/Racer.json"));
    ASSERT_TRUE(t);
    // Two copies of one template, because a reference that wrongly pointed into the template or
    // the other copy would go unnoticed with just one.
    GameObject* a = Instantiate(*t);
    GameObject* b = Instantiate(*t, Vector3(10, 0, 0), Quat::Identity());
    auto* wa = a->GetComponent<Walker>();
    auto* wb = b->GetComponent<Walker>();
    EXPECT_FLOAT_EQ(wa->m_speedAtAwake, 3.5f) << "fields are set before the creation hook";
    EXPECT_EQ(wa->m_title, "Big");
    EXPECT_EQ(wa->m_mood, Mood::ANGRY);
    // The green part of #ff8000 is hex 80, which is 128 of 255, or about 0.502.
    EXPECT_FLOAT_EQ(wa->m_tint.g, 128.0f / 255.0f);
    EXPECT_EQ(a->Layer(), Layers::NameToLayer("Feet"));
    EXPECT_FLOAT_EQ(wa->m_curve.Evaluate(1.0f), 10.0f);
    // Each copy's references point inside that copy.
    EXPECT_EQ(wa->m_target.Get(), a->GetTransform()->Find("Foot")->GetGameObject());
    EXPECT_EQ(wb->m_target.Get(), b->GetTransform()->Find("Foot")->GetGameObject());
    // The file's "@w" names the component that holds it, so in each copy the buddy is that copy's
    // own Walker.
    EXPECT_EQ(wb->m_buddy.Get(), wb);
    ASSERT_EQ(wb->m_legs.size(), 2u);
    EXPECT_EQ(wb->m_legs[1].m_foot.Get(), b);
    // Foot has a local x of 0, so its world x is the 10 at which the second copy was placed.
    EXPECT_NEAR(b->GetTransform()->Find("Foot")->Position().x, 10.0f, 1e-5f);
}

// Guards the field table that loading depends on: the fields keep the order in which Reflect adds
// them, and address() turns an instance into a pointer to that member within it.
TEST(ReflectionTest, FieldMacroNamesTheMemberOnce) {
    const TypeInfo& slot = TypeOf<LegSlot>();
    ASSERT_EQ(slot.fields.size(), 2u);
    EXPECT_EQ(slot.fields[0].name, "m_length");
    EXPECT_EQ(slot.fields[1].name, "m_foot");
    LegSlot s;
    EXPECT_EQ(slot.FindField("m_length")->address(&s), &s.m_length);
    EXPECT_EQ(slot.FindField("m_foot")->address(&s), &s.m_foot);
}

TEST_F(SceneFileTest, CopyRemapsInsideAndKeepsOutside) {
    // Deliberately not a child of Root, so that one reference leaves the hierarchy being copied
    // while the two buddies point at each other within it.
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    child->GetTransform()->SetLocalPosition(Vector3(0, 2, 0));
    auto* w = root->AddComponent<Walker>();
    auto* wc = child->AddComponent<Walker>();
    w->m_target = outside;
    w->m_buddy = wc;
    wc->m_buddy = w;
    wc->m_speed = 7.0f;
    root->GetTransform()->SetPosition(Vector3(5, 0, 0));

    // Given a component, Instantiate copies its whole object with the children and returns the
    // matching component of the copy, not the game object.
    Walker* copy = Instantiate(w);
    ASSERT_NE(copy, w);
    EXPECT_EQ(copy->m_target.Get(), outside) << "a reference outside the copied hierarchy is kept";
    Walker* copyChild = copy->m_buddy.Get();
    ASSERT_NE(copyChild, nullptr);
    EXPECT_NE(copyChild, wc) << "a reference inside points to the copy";
    EXPECT_EQ(copyChild->m_buddy.Get(), copy);
    EXPECT_FLOAT_EQ(copyChild->m_speed, 7.0f);
    // The copied child keeps its local offset of (0, 2, 0) under a root at x = 5, which gives x =
    // 5 and y = 2 in the world.
    EXPECT_NEAR(copyChild->GetTransform()->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(copyChild->GetTransform()->Position().y, 2.0f, 1e-5f);
}

TEST_F(SceneFileTest, NestedTemplatesWithOverrides) {
    Write("templates/Racer.json", RACER);
    // An empty "target" means the root of the placed template. "@r2/foot" goes through a
    // placement's id to an id inside that template, and here it points forward, as r2 is placed
    // after r1. The team's own Walker reaches a component the same way with "@r1/w".
    Write("templates/Team.json", R"({"objects": [{"id": "team", "name": "Team", "children": [
        {"template": "templates/Racer.json", "id": "r1", "name": "First", "position": [1, 0, 0],
         "overrides": [{"target": "", "component": "Walker", "fields": {"m_speed": 9, "m_target": "@r2/foot"}}]},
        {"template": "templates/Racer.json", "id": "r2", "name": "Second"}],
      "components": [{"type": "Walker", "m_buddy": "@r1/w"}]}]})");
    auto t = MustLoad(Template::LoadAsset("templates/Team.json"));
    ASSERT_TRUE(t);
    GameObject* team = Instantiate(*t);
    GameObject* first = team->GetTransform()->Find("First")->GetGameObject();
    GameObject* second = team->GetTransform()->Find("Second")->GetGameObject();
    EXPECT_FLOAT_EQ(first->GetComponent<Walker>()->m_speed, 9.0f);
    // Both placements come from one file, so the second still having 3.5 shows that an override
    // stays with its own placement and does not alter the shared template.
    EXPECT_FLOAT_EQ(second->GetComponent<Walker>()->m_speed, 3.5f);
    EXPECT_EQ(first->GetComponent<Walker>()->m_target.Get(),
              second->GetTransform()->Find("Foot")->GetGameObject());
    EXPECT_EQ(team->GetComponent<Walker>()->m_buddy.Get(), first->GetComponent<Walker>());
    EXPECT_FLOAT_EQ(first->GetTransform()->LocalPosition().x, 1.0f);
}

TEST_F(SceneFileTest, BrokenFilesNameFileObjectAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text holds one fault, and each fragment is the part of the message that locates or
    // names it. Nested objects are given as a path ('A/B') and list elements by index ([0]).
    const Case cases[] = {
        {"{\"objects\": [", "not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object 'A': component 'Nope': unknown component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Walker", "m_sped": 1}]}]})",
         "field 'm_sped': unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Walker", "m_speed": "fast"}]}]})",
         "field 'm_speed': expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Walker", "m_target": "@ghost"}]}]})",
         "dangling reference \"@ghost\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Walker", "m_mood": "HAPPY"}]}]})",
         "field 'm_mood': unknown value"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Walker", "m_legs": [{"m_length": true}]}]}]}]})",
         "object 'A/B': component 'Walker': field 'm_legs': [0]: m_length"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Walker", "m_spawn": "templates/None.json"}]}]})",
         "cannot load asset"},
        {R"({"objects": [{"name": "A", "layer": "Lava"}]})", "unknown layer"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "unknown key \"colour\""},
    };
    for (const Case& c : cases) {
        // LoadError returns the message of the failed load. The file name searched for below is
        // the one under which the fixture loads the text.
        std::string msg = LoadError(c.text);
        EXPECT_NE(msg.find("scenes_bad.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.expected), std::string::npos) << "got: " << msg;
        // Nothing half-built is left behind.
        for (int i = 0; i < SceneManager::SceneCount(); ++i)
            EXPECT_TRUE(SceneManager::GetSceneAt(i)->RootObjects().empty()) << c.text;
    }
}

// Templates that can never be built, and overrides of the wrong shape: each is refused with a
// message naming the file, and nothing of it stays in the scene.
TEST_F(SceneFileTest, BrokenTemplatesAreRefusedWithTheirFile) {
    // Builds a chain of single children ending in a leaf. Each level opens an object and an array,
    // so deep(120) nests 2 + 240 + 1 = 243 brackets: below the limit of 256, yet above the limit
    // of 100 objects. deep(10000) runs into the first limit, so the two calls reach different
    // checks.
    auto deep = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += R"({"name": "N", "children": [)";
            close += "]}";
        }
        return R"({"objects": [)" + open + R"({"name": "Leaf"})" + close + "]}";
    };
    const std::string placeSelf =
        R"({"objects": [{"name": "Loop", "children": [{"template": "templates/Loop.json"}]}]})";
    const std::string aPlacesB =
        R"({"objects": [{"name": "A", "children": [{"template": "templates/B.json"}]}]})";
    // Together with aPlacesB this makes a circle of two files. The placement that closes it is
    // written in B.json, which is why that file is expected in the message when A.json is the one
    // loaded.
    const std::string bPlacesA =
        R"({"objects": [{"name": "B", "children": [{"template": "templates/A.json"}]}]})";
    // Pastes the overrides in as raw JSON, so that a case can also pass something that is not an
    // array.
    auto placing = [](const std::string& overrides) {
        return R"({"objects": [{"name": "Holder", "children": [{"template": "templates/Racer.json", "overrides": )" +
               overrides + "}]}]}";
    };
    struct Case {
        std::string path, text, expected, file;
    };
    const Case cases[] = {
        {"templates/Loop.json", placeSelf,
         "includes itself (templates/Loop.json -> templates/Loop.json)", "templates/Loop.json"},
        {"templates/A.json", aPlacesB,
         "includes itself (templates/A.json -> templates/B.json -> templates/A.json)",
         "templates/B.json"},
        {"templates/Deep.json", deep(10000), "nested deeper than 256 levels",
         "templates/Deep.json"},
        {"templates/Deep.json", deep(120), "objects nested deeper than 100 levels",
         "templates/Deep.json"},
        {"templates/O.json", placing(R"([{"target": 3, "component": "Walker"}])"),
         "overrides[0]: \"target\" must be the id", "templates/O.json"},
        {"templates/O.json", placing(R"([{"component": 7}])"),
         "overrides[0]: \"component\" must be a component type name", "templates/O.json"},
        {"templates/O.json", placing(R"([{"component": "Walker", "fields": [1, 2]}])"),
         "overrides[0]: \"fields\" must be an object", "templates/O.json"},
        {"templates/O.json", placing(R"([{"component": "Walker", "fields": 5}])"),
         "\"fields\" must be an object, got 5", "templates/O.json"},
        {"templates/O.json", placing(R"(["Walker"])"), "overrides[0] must be an object",
         "templates/O.json"},
        {"templates/O.json", placing(R"({"component": "Walker"})"),
         "\"overrides\" must be an array", "templates/O.json"},
    };
    // These two files are sound by themselves and stay in place for all the cases: Racer.json so
    // that the overrides are the only fault, B.json as the other half of the circle.
    Write("templates/Racer.json", RACER);
    Write("templates/B.json", bPlacesA);
    for (const Case& c : cases) {
        Write(c.path, c.text);
        std::string message;
        // A fault may show either when the file is loaded or when the template is built, and both
        // are accepted. If neither fails, the message stays empty and the search for the expected
        // fragment fails the test.
        Result<std::shared_ptr<Template>> t = Template::LoadAsset(c.path);
        if (!t) {
            message = t.Error();
        } else {
            try {
                Instantiate(**t);
            } catch (const SceneLoadError& e) {
                message = e.what();
            }
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.path << " got: " << message;
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        EXPECT_LT(message.size(), 400u) << "a message quotes values, not whole files";
        for (int i = 0; i < SceneManager::SceneCount(); ++i)
            EXPECT_TRUE(SceneManager::GetSceneAt(i)->RootObjects().empty()) << c.path;
        Assets::ClearCaches();  // the next case writes the same path again
    }
}

TEST_F(SceneFileTest, ALongBadValueIsQuotedShort) {
    // 4 << 20 is 4194304 characters, while the whole message must stay under 300, so the value has
    // to be cut short instead of copied into the message.
    const std::string huge(4 << 20, 'x');
    std::string msg =
        LoadError(R"({"objects": [{"name": "A", "components": [{"type": "Walker", "m_speed": ")" +
                  huge + "\"}]}]}");
    EXPECT_NE(msg.find("field 'm_speed': expected a number, got \"xxxx"), std::string::npos)
        << msg.substr(0, 200);
    EXPECT_LT(msg.size(), 300u);
}

// Content errors in a running game never escape the frame: a broken scene asked for with
// LoadScene is said once and left out; a broken template's spawn is left out.
TEST_F(SceneFileTest, BrokenContentIsSaidOnceAndTheFrameGoesOn) {
    // The text breaks off in the middle of a key, as a half-written file would.
    Write("scenes_cut.json", R"({"objects": [{"name": "Half", "compo)");
    Write(
        "templates/Bad.json",
        R"({"objects": [{"name": "Bad", "components": [{"type": "Walker", "m_speed": "fast"}]}]})");
    SceneManager::SetBuildList({{"Cut", "scenes_cut.json"}});
    std::vector<std::string> failed;
    // The listener hears of each failed attempt, unlike the log: two loads of "Cut" give two
    // entries here but just one error line.
    SceneManager::AddSceneLoadFailedListener(
        [&](const std::string& name, const std::string&) { failed.push_back(name); });
    const int scenesBefore = SceneManager::SceneCount();
    LogCapture log;
    std::shared_ptr<AsyncOperation> first, second;
    for (auto* op : {&first, &second}) {
        *op = SceneManager::LoadScene("Cut", LoadSceneMode::Additive);
        EXPECT_NO_THROW(Frames(1));
    }
    // A failed load counts as done too, so code waiting on isDone does not wait for ever. It has
    // to look at error to tell failure from success.
    EXPECT_TRUE(first->isDone);
    EXPECT_NE(first->error.find("scenes_cut.json: not valid JSON"), std::string::npos)
        << first->error;
    EXPECT_EQ(failed, (std::vector<std::string>{"Cut", "Cut"}));
    EXPECT_EQ(SceneManager::SceneCount(), scenesBefore) << "no half-built scene is left";
    EXPECT_EQ(SceneManager::GetSceneByName("Cut"), nullptr);

    // Loading succeeds here even though a field has a bad value. The value is only refused when
    // the template is checked or built.
    auto bad = MustLoad(Template::LoadAsset("templates/Bad.json"));
    ASSERT_TRUE(bad);
    EXPECT_NE(CheckTemplate(*bad).find("field 'm_speed': expected a number"), std::string::npos);
    for (int i = 0; i < 2; ++i) {
        Result<GameObject*> spawned = TryInstantiate(*bad, Vector3(0), Quat::Identity());
        EXPECT_FALSE(spawned);
        EXPECT_NE(spawned.Error().find("templates/Bad.json"), std::string::npos) << spawned.Error();
    }
    // Two failed loads and two failed spawns have happened by now, so a count of 2 means that each
    // repeat stayed silent.
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "the scene once, the template once";
    Write("templates/Racer.json", RACER);
    auto good = MustLoad(Template::LoadAsset("templates/Racer.json"));
    ASSERT_TRUE(good);
    // Counted after the template is loaded, so that only objects left over by the check itself
    // could change the number.
    const size_t live = Object::LiveCount();
    EXPECT_EQ(CheckTemplate(*good), "");
    EXPECT_EQ(Object::LiveCount(), live) << "checking builds nothing that stays";
}

TEST_F(SceneFileTest, SceneLoadsCompleteAtTheStartOfTheNextFrame) {
    Write("scenes_level.json",
          R"({"objects": [{"name": "Level", "components": [{"type": "Walker"}]}]})");
    // Both names share one file. The scene is later found as "Level1", so it takes its name from
    // the build list entry that was asked for, not from the file.
    SceneManager::SetBuildList({{"Race", "scenes_level.json"}, {"Level1", "scenes_level.json"}});
    EXPECT_TRUE(SceneManager::IsInBuild("Level1"));
    EXPECT_FALSE(SceneManager::IsInBuild("Level9"));
    auto op = SceneManager::LoadScene("Level1", LoadSceneMode::Additive);
    // Nothing is built inside the call itself. Code that looks for the new objects right after
    // LoadScene will not find them until a frame has run.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    ASSERT_NE(GameObject::Find("Level"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Level1"), nullptr);
    auto un = SceneManager::UnloadSceneAsync("Level1");
    ASSERT_TRUE(un);
    // Unloading waits for the frame as well, so the objects can still be found after the request.
    EXPECT_NE(GameObject::Find("Level"), nullptr);
    Frames(1);
    EXPECT_TRUE(un->isDone);
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
    // Once the scene is gone there is nothing to unload, and the result is null instead of an
    // operation. Callers have to check for that before they read isDone.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Level1"), nullptr);
}

TEST_F(SceneFileTest, SingleLoadKeepsThePersistentSet) {
    Write("scenes_level.json", R"({"objects": [{"name": "Level"}]})");
    SceneManager::SetBuildList({{"Level1", "scenes_level.json"}});
    GameObject* keep = GameObject::Create("Keep");
    SceneManager::DontDestroyOnLoad(keep);
    // Held through a Ref because the object is about to be destroyed, and a raw pointer could not
    // be tested afterwards.
    Ref<GameObject> gone = GameObject::Create("Gone");
    // No mode is given, and the default replaces what is loaded: "Gone" is destroyed, while "Keep"
    // survives because it was marked beforehand.
    SceneManager::LoadScene("Level1");
    Frames(1);
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_FALSE(gone);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level1");
}

TEST_F(SceneFileTest, MethodsByName) {
    auto* w = GameObject::Create("W")->AddComponent<Walker>();
    // The return value is the number of components that answered, here the one Walker.
    EXPECT_EQ(w->GetGameObject()->SendMessage("Jump"), 1);
    EXPECT_TRUE(InvokeMethod(w, "Add", MethodArg(5)));
    EXPECT_FALSE(InvokeMethod(w, "Fly"));
    EXPECT_EQ(w->m_jumps, 1);
    EXPECT_EQ(w->m_count, 5);
}

TEST_F(SceneFileTest, AssetPathsStayInsideTheAssetsFolder) {
    EXPECT_FALSE(Assets::Resolve("../secret"));
    EXPECT_FALSE(Assets::Resolve("/etc/passwd"));
    EXPECT_TRUE(Assets::Resolve("templates/Racer.json"));
}

}  // namespace

TEST(AssetsJsonTest, NumbersTooLargeForAnyTypeAreAContentErrorNotACrash) {
    // A clip or scene holding a 400-digit number made the JSON library throw a range error that
    // no reader caught; it is a broken file like any other, named in the message.
    const std::string text = "{\"keys\": [" + std::string(400, '3') + "]}";
    // The path only serves to name the source in the message, and the text is passed in directly.
    auto parsed = engine::Assets::ParseJson(text, "anim/huge.json");
    EXPECT_FALSE(parsed);
    EXPECT_NE(parsed.Error().find("anim/huge.json"), std::string::npos) << parsed.Error();
}

// Content the game cannot use is refused when it is read, with the file and field named: files
// that are folders or no regular files, numbers a field cannot hold, and sizes past the limits.
namespace {
using ContentLimitsTest = AssetFolderTest;

/// A PNG's signature and header chunk saying width x height, with no pixels after it.
std::string PngHeaderOfSize(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // Appends the highest byte first, as PNG stores its integers: 16384, hex 4000, becomes the
    // bytes 00 00 40 00.
    auto u32 = [&png](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png += char((v >> shift) & 0xff);
    };
    // The length of the header chunk's data: 4 bytes of width, 4 of height and the 5 bytes added
    // last.
    u32(13);
    png += "IHDR";
    u32(width);
    u32(height);
    // The length is passed explicitly because the bytes contain zeros, and without it the string
    // would end at the first one.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    u32(0);  // the checksum, which the header read does not check
    return png;
}
}  // namespace

// Every reader of a data file, given a folder where the file should be, says so and goes on:
// none of them may throw out of the game.
TEST_F(ContentLimitsTest, EveryReaderReportsAFolderAsAnUnreadableFile) {
    // Each folder takes the exact name a reader would expect of a file, extension included, so the
    // path exists but cannot be read as data.
    for (const char* name : {"audio/steps.wav", "meshes/rock.obj", "materials/rock.json",
                             "audio/Mixer.json", "ui/Disc.png", "fonts/Face.ttf", "data/x.json"})
        std::filesystem::create_directories(m_dir / name);
    const std::string root = m_dir.string() + "/";
    struct Case {
        const char* what;
        std::function<bool()> fails;  ///< true when the reader refused the folder
    };
    // The mixer differs from the rest: it still returns an object when its file cannot be read, so
    // its case expects a non-null result. The Load functions are given the full path, LoadAsset
    // and ReadText one relative to the asset folder.
    const Case cases[] = {
        {"audio clip", [&] { return AudioClip::Load(root + "audio/steps.wav") == nullptr; }},
        {"mesh", [&] { return MeshLoader::Load(root + "meshes/rock.obj") == nullptr; }},
        {"material", [&] { return Material::Load(root + "materials/rock.json") == nullptr; }},
        {"mixer", [&] { return AudioMixer::Load(root + "audio/Mixer.json") != nullptr; }},
        {"sprite", [&] { return !Sprite::LoadAsset("ui/Disc.png"); }},
        {"font", [&] { return !Font::LoadAsset("fonts/Face.ttf"); }},
        {"text",
         [&] {
             auto text = Assets::ReadText("data/x.json");
             return !text && text.Error().find("folder") != std::string::npos;
         }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Starts as false so that a reader that throws, and therefore never assigns it, fails the
        // second check too.
        bool refused = false;
        EXPECT_NO_THROW(refused = c.fails()) << c.what;
        EXPECT_TRUE(refused) << c.what;
    }
    // Said as what it is.
    LogCapture log;
    AudioClip::Load(root + "audio/steps.wav");
    EXPECT_TRUE(log.Contains("is a folder", LogLevel::Error));
    const Result<std::shared_ptr<Sprite>> sprite = Sprite::LoadAsset("ui/Disc.png");
    ASSERT_FALSE(sprite);
    EXPECT_NE(sprite.Error().find("is a folder"), std::string::npos) << sprite.Error();
}

TEST_F(ContentLimitsTest, AnImageLargerThanATextureIsRefusedBeforeItIsDecoded) {
    // No pixel data follows the header, so the size quoted in the message can only have been read
    // from the header itself.
    Write("ui/Huge.png", PngHeaderOfSize(16384, 16384));
    const Result<std::shared_ptr<Sprite>> huge = Sprite::LoadAsset("ui/Huge.png");
    ASSERT_FALSE(huge);
    EXPECT_NE(huge.Error().find("16384x16384"), std::string::npos) << huge.Error();
    EXPECT_NE(huge.Error().find("ui/Huge.png"), std::string::npos) << huge.Error();
}

// Numbers a field cannot hold, or outside its range, end the load with the file and field named;
// an infinite or overflowing number would otherwise poison every sum it enters.
TEST_F(ContentLimitsTest, NumbersAFieldCannotHoldAreRefusedNamingTheField) {
    struct Case {
        const char* component;
        const char* message;
    };
    // The numbers fail for different reasons. 1e39 fits a double but not a float, whose largest
    // value is about 3.4e38, and 5000000000 is above the 32-bit maximum of 2147483647. One million
    // would fit an int but exceeds the field's own limit, and -3 lies below one. Numbers inside
    // lists, ranges and curves are checked as well.
    const Case cases[] = {
        {R"("m_duration": 1e308)", "field 'm_duration': 1e+308 is out of range"},
        {R"("m_duration": -1e39)", "field 'm_duration'"},
        {R"("m_maxParticles": 5000000000)", "field 'm_maxParticles': 5000000000 is out of range"},
        {R"("m_maxParticles": 1000000)", "field 'm_maxParticles': 1e+06 is out of range"},
        {R"("m_bursts": [{"m_count": 1000000000}])", "m_count: 1e+09 is out of range"},
        {R"("m_bursts": [{"m_cycles": -3}])", "m_cycles: -3 is out of range"},
        {R"("m_startSpeed": [0, 1e39])", "field 'm_startSpeed'"},
        {R"("m_sizeOverLifetime": [[0, 1e308], [1, 1]])", "field 'm_sizeOverLifetime'"},
    };
    for (const Case& c : cases) {
        const std::string error =
            LoadError(std::string(R"({"objects": [{"name": "Burst", "components": [)") +
                      R"({"type": "ParticleSystem", )" + c.component + "}]}]}");
        EXPECT_NE(error.find("scenes_bad.json"), std::string::npos) << c.component << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.component << ": " << error;
    }
    // The limits themselves are fine.
    EXPECT_EQ(LoadError(R"({"objects": [{"name": "Burst", "components": [{"type":
        "ParticleSystem", "m_maxParticles": 10000, "m_bursts": [{"m_count": 10000}]}]}]})"),
              "");
}
