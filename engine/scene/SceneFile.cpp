/*
 * Turns JSON documents into live game objects and back; scenes, templates and copies of objects
 * all take the same path. A build has two passes: the first makes the objects and components,
 * notes their ids and queues their fields as jobs; the second sets the fields and resolves the
 * references, which can therefore point forward as well as back. Activation is held back from
 * Begin until Finish has applied the jobs, so hooks see complete objects. A broken document raises
 * SceneLoadError inside the build and its half-built objects are destroyed. Copying writes the
 * original to a document and builds from that.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonKeys.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Reads one document (a scene, a template or a copied hierarchy) into live objects.
class SceneBuilder final : public LoadContext {
public:
    explicit SceneBuilder(std::string file) : m_file(std::move(file)) {}
    const std::string& File() const override { return m_file; }

    /// Builds every root of objects under parent (or into the active scene); returns the roots.
    std::vector<GameObject*> BuildRoots(const Json& objects, Transform* parent) {
        if (!objects.is_array())
            Fail("\"objects\" must be an array");
        // Build compares each parent with this one to tell top-level objects, which go into
        // m_created, from children.
        m_topParent = parent;
        std::vector<GameObject*> roots;
        for (const Json& o : objects)
            roots.push_back(Build(o, parent, ""));
        return roots;
    }

    /// Every top-level object made so far (to clean up after a broken file).
    const std::vector<GameObject*>& Created() const { return m_created; }

    /// Sets every field and resolves references, then runs the creation and enable hooks.
    void Finish(const std::vector<GameObject*>& roots) {
        // Jobs come first because they may throw: m_suspended is then still set and the destructor
        // lifts the suspension. The flag is cleared before the hooks run, so an exception out of a
        // hook does not lower the counter a second time.
        ApplyJobs();
        Lifetime::SuspendActivation(false);
        m_suspended = false;
        for (GameObject* r : roots)
            r->ApplyActivation();
    }

    /// Sets every field and resolves every reference (no hook runs).
    void ApplyJobs() {
        // Jobs run in the order they were queued. A template's own components are queued before
        // the overrides of its placement, so with 5 in the template and 8 in the override, the
        // field ends at 8.
        for (Job& job : m_jobs)
            ApplyJob(job);
        m_jobs.clear();
    }

    // Covers builds that throw before Finish lifts the suspension, and CheckTemplate, which does
    // not call Finish. The counter in Lifetime is shared by the whole program, so one missing
    // decrement would leave activation waiting.
    ~SceneBuilder() override {
        if (m_suspended)
            Lifetime::SuspendActivation(false);
    }

    // Call once, before the first object is built; Finish or the destructor makes the matching
    // decrement.
    void Begin() {
        Lifetime::SuspendActivation(true);
        m_suspended = true;
    }

    /// Marks the file read as a template (so that placing it inside itself is caught).
    void EnterTemplate(const std::string& path) { m_templateChain.push_back(path); }

    /// Types of a copied hierarchy (classes that are not registered by name still copy).
    std::map<std::string, const TypeInfo*> m_copyTypes;

private:
    // Field values waiting for the second pass. The prefix, file and description are stored with
    // them, because m_file may have changed by the time the job runs.
    struct Job {
        Component* component;
        Json fields;
        std::string prefix;
        std::string file;
        std::string where;
    };

    // m_file is the file being read at this moment, so inside a placed template the message names
    // the template.
    [[noreturn]] void Fail(const std::string& message) const {
        throw SceneLoadError(m_file + ": " + message);
    }

    static std::string PathOf(const GameObject* go) {
        std::string p = go->Name();
        for (Transform* t = go->GetTransform()->Parent(); t; t = t->Parent())
            p = t->GetGameObject()->Name() + "/" + p;
        return p;
    }

    // The id arrives with its prefix, so two placements "a" and "b" of one template hold "a/wheel"
    // and "b/wheel" without a clash. emplace keeps the first entry and reports a repeat.
    void Register(const std::string& id, Object* o, const std::string& where) {
        if (id.empty())
            return;
        if (!m_ids.emplace(id, o).second)
            Fail(where + ": duplicate id \"" + id + "\"");
    }

    // fail must throw: the code after each check relies on the shape just tested.
    static Vector3 ReadVec3(const Json& j, const char* what,
                            const std::function<void(const std::string&)>& fail) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
            !j[2].is_number())
            fail(std::string("\"") + what + "\" must be [x, y, z], got " + JsonExcerpt(j));
        // Tested as doubles, before narrowing: 1e39 is finite as a double but above the float
        // limit of about 3.4e38.
        for (int i = 0; i < 3; ++i) {
            const double v = j[size_t(i)].get<double>();
            if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
                fail(std::string("\"") + what + "\" must be finite numbers a float can hold, got " +
                     JsonExcerpt(j));
        }
        return Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    }

    // Only the keys present are applied, so a template placement or an override keeps the
    // template's values for the rest.
    void ApplyPlacement(GameObject* go, const Json& o, const std::string& where) {
        auto fail = [&](const std::string& m) { Fail(where + ": " + m); };
        Transform* t = go->GetTransform();
        if (o.contains("name")) {
            if (!o["name"].is_string())
                fail("\"name\" must be a string");
            go->SetName(o["name"].get<std::string>());
        }
        if (o.contains("position"))
            t->SetLocalPosition(ReadVec3(o["position"], "position", fail));
        if (o.contains("rotation")) {
            try {
                Quaternion q;
                CodecFor<Quaternion>()->Load(o["rotation"], &q, *this);
                t->SetLocalRotation(q);
            } catch (const FieldError& e) {
                fail(std::string("rotation: ") + e.what());
            }
        }
        if (o.contains("scale"))
            t->SetLocalScale(ReadVec3(o["scale"], "scale", fail));
        if (o.contains("layer")) {
            const Json& l = o["layer"];
            // A layer is a number or a name: 4 and "Water" give the same layer unless it was
            // renamed. Unknown names and other JSON types become -1 and fail the range test below.
            int layer = l.is_number_integer() ? l.get<int>()
                        : l.is_string()       ? Layers::NameToLayer(l.get<std::string>())
                                              : -1;
            if (layer < 0 || layer >= Layers::COUNT)
                fail("unknown layer " + JsonExcerpt(l));
            go->SetLayer(layer);
        }
        if (o.contains("tag")) {
            if (!o["tag"].is_string())
                fail("\"tag\" must be a string");
            go->SetTag(o["tag"].get<std::string>());
        }
        if (o.contains("active")) {
            if (!o["active"].is_boolean())
                fail("\"active\" must be true or false");
            go->SetActive(o["active"].get<bool>());
        }
    }

    const TypeInfo* FindType(const std::string& name) {
        if (const TypeInfo* t = TypeRegistry::FindComponent(name))
            return t;
        auto it = m_copyTypes.find(name);
        return it == m_copyTypes.end() ? nullptr : it->second;
    }

    // Makes the components at once but only queues their fields, since a field may refer to an
    // object not built yet.
    void AddComponents(GameObject* go, const Json& comps, const std::string& prefix,
                       const std::string& where) {
        if (!comps.is_array())
            Fail(where + ": \"components\" must be an array");
        for (const Json& c : comps) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                Fail(where + ": a component needs a \"type\"");
            std::string type = c["type"].get<std::string>();
            std::string cwhere = where + ": component '" + type + "'";
            const TypeInfo* info = FindType(type);
            if (!info)
                Fail(cwhere + ": unknown component type");
            // The game object already has its Transform, so an entry for it only supplies settings
            // and fields.
            Component* comp = type == "Transform" ? go->GetTransform() : go->AddComponent(*info);
            if (!comp)
                Fail(cwhere + ": cannot be created");
            // Fields may stand beside "type" or inside "fields"; both end up in this one object. A
            // field whose own name is "type", "id", "enabled" or "fields" can be given only in the
            // nested form.
            Json fields = Json::object();
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() == "type")
                    continue;
                if (it.key() == "id") {
                    if (!it.value().is_string())
                        Fail(cwhere + ": \"id\" must be a string");
                    Register(prefix + it.value().get<std::string>(), comp, cwhere);
                } else if (it.key() == "enabled") {
                    if (!it.value().is_boolean())
                        Fail(cwhere + ": \"enabled\" must be true or false");
                    comp->SetEnabled(it.value().get<bool>());
                } else if (it.key() == "fields") {
                    if (!it.value().is_object())
                        Fail(cwhere + ": \"fields\" must be an object");
                    for (auto f = it.value().begin(); f != it.value().end(); ++f)
                        fields[f.key()] = f.value();
                } else {
                    fields[it.key()] = it.value();
                }
            }
            m_jobs.push_back({comp, std::move(fields), prefix, m_file, cwhere});
        }
    }

    // Builds one entry and, by calling itself, everything below it. The prefix goes in front of
    // the ids registered on the way and changes only on entering a template.
    GameObject* Build(const Json& o, Transform* parent, const std::string& prefix) {
        if (!o.is_object())
            Fail("an object entry must be a JSON object, got " + JsonExcerpt(o));
        // Each level of children (and of templates placed in templates) is one more call.
        if (m_depth >= MAX_HIERARCHY_DEPTH)
            Fail("objects nested deeper than " + std::to_string(MAX_HIERARCHY_DEPTH) + " levels");
        struct DepthGuard {
            int& depth;
            explicit DepthGuard(int& d) : depth(d) { ++depth; }
            ~DepthGuard() { --depth; }
        } guard(m_depth);
        std::string id = o.contains("id") && o["id"].is_string() ? o["id"].get<std::string>() : "";
        GameObject* go;
        std::string where;
        if (o.contains("template")) {
            if (!o["template"].is_string())
                Fail("\"template\" must be an asset path");
            std::string path = o["template"].get<std::string>();
            Result<std::shared_ptr<Template>> templ = Template::LoadAsset(path);
            where = "object '" + (o.contains("name") ? JsonExcerpt(o["name"]) : id) + "'";
            if (!templ)
                Fail(where + ": template \"" + path + "\": " + templ.Error());
            // A template that places itself, directly or through others, would never end.
            if (std::find(m_templateChain.begin(), m_templateChain.end(), path) !=
                m_templateChain.end()) {
                // With a.json placing b.json and b.json placing a.json, the chain reads "a.json ->
                // b.json -> a.json".
                std::string chain;
                for (const std::string& t : m_templateChain)
                    chain += t + " -> ";
                Fail(where + ": template \"" + path + "\" includes itself (" + chain + path + ")");
            }
            const Json& objs = (*templ)->Document().at("objects");
            // Ids inside the template get the placement's id as a path: placed as "car" in the top
            // file, its "wheel" becomes "car/wheel". A placement without an id gets a numbered
            // prefix such as "#0/", so two of them stay apart.
            std::string inner = prefix + (id.empty() ? "#" + std::to_string(m_anon++) : id) + "/";
            // Messages from inside the template name its file. If Build throws, m_file stays at
            // the template's path, and BuildDocument reads it through File() for its own message.
            std::string outerFile = m_file;
            m_file = path;
            m_templateChain.push_back(path);
            go = Build(objs[0], parent, inner);
            m_templateChain.pop_back();
            m_file = outerFile;
            where = "object '" + PathOf(go) + "'";
            // The template's root may already be registered under its own id inside the template;
            // this second entry is how the placing file refers to it.
            Register(prefix + id, go, where);
            // Applied after the template's own placement values, so it wins over them. It may
            // rename the object, so the path is worked out again below.
            ApplyPlacement(go, o, where);
            where = "object '" + PathOf(go) + "'";
            if (o.contains("overrides"))
                ApplyOverrides(go, o["overrides"], inner, prefix, where);
        } else {
            std::string name = o.contains("name") && o["name"].is_string()
                                   ? o["name"].get<std::string>()
                                   : "GameObject";
            go = GameObject::Create(name, parent);
            // A placed template gets here through the inner Build call with the same parent, so
            // its root is recorded once.
            if (parent == m_topParent)
                m_created.push_back(go);
            where = "object '" + PathOf(go) + "'";
            Register(prefix + id, go, where);
            ApplyPlacement(go, o, where);
        }
        if (std::string k =
                UnknownKey(o, {"id", "name", "template", "overrides", "position", "rotation",
                               "scale", "layer", "tag", "active", "components", "children"});
            !k.empty())
            Fail(where + ": unknown key \"" + k + "\"");
        // On a placed template, these components and the children below are added to the
        // template's own, with ids under the outer prefix.
        if (o.contains("components"))
            AddComponents(go, o["components"], prefix, where);
        if (o.contains("children")) {
            if (!o["children"].is_array())
                Fail(where + ": \"children\" must be an array");
            for (const Json& c : o["children"])
                Build(c, go->GetTransform(), prefix);
        }
        return go;
    }

    // Changes objects the template has just built. Targets are looked up under inner, among the
    // template's ids, while the queued fields carry outerPrefix, since their references are
    // written in the placing file and use its ids.
    void ApplyOverrides(GameObject* root, const Json& overrides, const std::string& inner,
                        const std::string& outerPrefix, const std::string& where) {
        if (!overrides.is_array())
            Fail(where + ": \"overrides\" must be an array");
        for (size_t i = 0; i < overrides.size(); ++i) {
            const Json& ov = overrides[i];
            const std::string at = where + ": overrides[" + std::to_string(i) + "]";
            if (!ov.is_object())
                Fail(at + " must be an object, got " + JsonExcerpt(ov));
            if (std::string k = UnknownKey(ov, {"target", "object", "component", "fields"});
                !k.empty())
                Fail(at + ": unknown key \"" + k + "\"");
            if (ov.contains("target") && !ov["target"].is_string())
                Fail(at + ": \"target\" must be the id of an object in the template, got " +
                     JsonExcerpt(ov["target"]));
            if (ov.contains("object") && !ov["object"].is_object())
                Fail(at + ": \"object\" must be an object, got " + JsonExcerpt(ov["object"]));
            if (ov.contains("component") && !ov["component"].is_string())
                Fail(at + ": \"component\" must be a component type name, got " +
                     JsonExcerpt(ov["component"]));
            if (ov.contains("fields") && !ov["fields"].is_object())
                Fail(at + ": \"fields\" must be an object, got " + JsonExcerpt(ov["fields"]));
            if (ov.contains("fields") && !ov.contains("component"))
                Fail(at + ": \"fields\" needs the \"component\" they belong to");
            std::string target = ov.value("target", "");
            Object* obj = target.empty() ? root : nullptr;
            if (!obj) {
                auto it = m_ids.find(inner + target);
                if (it == m_ids.end())
                    Fail(where + ": override target \"" + target + "\" is not in the template");
                obj = it->second;
            }
            GameObject* go = detail::AsGameObject(obj);
            std::string owhere = "object '" + PathOf(go) + "'";
            if (ov.contains("object"))
                ApplyPlacement(go, ov["object"], owhere);
            if (!ov.contains("component"))
                continue;
            std::string type = ov["component"].get<std::string>();
            const TypeInfo* info = FindType(type);
            if (!info)
                Fail(owhere + ": component '" + type + "': unknown component type");
            Component* comp = nullptr;
            // Types are compared by address, so a component of a derived type does not match; of
            // several with the same type, the first is taken.
            for (auto& c : go->Components())
                if (&c->Type() == info) {
                    comp = c.get();
                    break;
                }
            if (!comp)
                Fail(owhere + ": override of a component '" + type + "' it does not have");
            Json fields = ov.value("fields", Json::object());
            m_jobs.push_back(
                {comp, fields, outerPrefix, m_file, owhere + ": component '" + type + "'"});
        }
    }

    // Loads the values straight into the component's storage, then fills in the references noted
    // in m_pending.
    void ApplyJob(Job& job) {
        const TypeInfo& type = job.component->Type();
        void* self = type.self(job.component);
        m_pending.clear();
        for (auto it = job.fields.begin(); it != job.fields.end(); ++it) {
            const FieldInfo* f = type.FindField(it.key());
            std::string where = job.file + ": " + job.where + ": field '" + it.key() + "'";
            if (!f)
                throw SceneLoadError(where + ": unknown field");
            m_prefix = job.prefix;
            m_where = where;
            try {
                f->codec->Load(it.value(), f->address(self), *this);
                // Looks at the stored value, so it has to follow Load. A rejected value is already
                // in the field by then; the callers destroy the objects after the throw.
                f->CheckRange(f->address(self));
            } catch (const FieldError& e) {
                throw SceneLoadError(where + ": " + e.what());
            }
        }
        // References are resolved per component, so that a later override of the same field
        // never leaves a pending write into storage it replaced.
        for (Pending& p : m_pending) {
            Object* target = Lookup(p.prefix, p.ref);
            if (!target)
                throw SceneLoadError(p.where + ": dangling reference \"@" + p.ref + "\"");
            if (!p.resolve(target))
                throw SceneLoadError(p.where + ": \"@" + p.ref + "\" is not of the field's type");
        }
        m_pending.clear();
    }

    // The ref comes without its "@". "live:12:3" means slot 12, generation 3 of the object
    // registry, and yields nullptr once that object is destroyed. Other texts are ids under the
    // prefix: "wheel" in a template placed as "car" finds "car/wheel", and the top file can reach
    // it as "car/wheel". There is no second try among the outer file's ids.
    Object* Lookup(const std::string& prefix, const std::string& ref) const {
        if (ref.rfind("live:", 0) == 0) {
            unsigned index = 0, gen = 0;
            if (std::sscanf(ref.c_str() + 5, "%u:%u", &index, &gen) == 2)
                return Object::Resolve({index, gen});
            return nullptr;
        }
        auto it = m_ids.find(prefix + ref);
        if (it != m_ids.end())
            return it->second;
        return nullptr;
    }

    // Compared with the number of open Build calls: 100 nested entries pass and the next one
    // fails. A placed template takes two, one for the placement and one for its root.
    static constexpr int MAX_HIERARCHY_DEPTH = 100;

    std::string m_file;
    std::vector<std::string> m_templateChain;  // templates being placed, outermost first
    int m_depth = 0;
    std::unordered_map<std::string, Object*> m_ids;
    std::vector<Job> m_jobs;
    int m_anon = 0;
    bool m_suspended = false;
    Transform* m_topParent = nullptr;
    std::vector<GameObject*> m_created;
};

namespace {
void DestroyPartial(const std::vector<GameObject*>& roots) {
    for (GameObject* g : roots)
        Lifetime::Get().DestroyNow(g);
}

// Runs a whole build: suspend, make the objects, place the first root, finish. pos and rot must be
// given together, as rot is read whenever pos is set.
std::vector<GameObject*> BuildDocument(const Json& doc, const std::string& file, Transform* parent,
                                       SceneBuilder& b, const Vector3* pos = nullptr,
                                       const Quaternion* rot = nullptr) {
    if (!doc.is_object() || !doc.contains("objects"))
        throw SceneLoadError(file + ": needs an \"objects\" array");
    b.Begin();
    std::vector<GameObject*> roots;
    try {
        // Two levels are needed: a handler does not catch what a neighbouring handler of the same
        // try throws, and the converted SceneLoadError must still pass through the clean-up below.
        try {
            roots = b.BuildRoots(doc["objects"], parent);
            // Placed before Finish, which runs the creation and enable hooks.
            if (pos && !roots.empty())
                roots[0]->GetTransform()->SetPositionAndRotation(*pos, *rot);
            b.Finish(roots);
        } catch (const nlohmann::json::exception& e) {
            // A shape the reader did not check for still ends as a message about this file.
            throw SceneLoadError(b.File() + ": " + e.what());
        }
    } catch (...) {
        // Nothing half-built stays in the scene.
        DestroyPartial(b.Created());
        throw;
    }
    return roots;
}
}  // namespace

Result<std::shared_ptr<Template>> Template::LoadAsset(const std::string& path) {
    // Held strongly: racers and bubbles are placed from the same few templates all game long.
    return AssetCache<Template, CacheHold::STRONG>::Get(path, &Template::Read);
}

// Checks only the outer shape; the entries themselves are checked when the template is built.
// Failure is a null result with the reason in error.
std::shared_ptr<Template> Template::Read(const std::string& path, std::string& error) {
    auto doc = Assets::ReadJson(path);
    if (!doc) {
        error = doc.Error();
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->m_document = std::make_shared<const Json>(std::move(*doc));
    const Json& d = *t->m_document;
    // The tests go in this order because a const Json must not be indexed with a key it lacks.
    if (!d.is_object() || !d.contains("objects") || !d["objects"].is_array() ||
        d["objects"].size() != 1) {
        error = "a template holds \"objects\" with exactly one root object";
        return nullptr;
    }
    t->m_path = path;
    return t;
}

// There is no shape check here: a document without "objects" is refused when it is built.
std::shared_ptr<Template> Template::FromJson(Json document, std::string name) {
    auto t = std::make_shared<Template>();
    t->m_document = std::make_shared<const Json>(std::move(document));
    t->m_path = std::move(name);
    return t;
}

// Throws SceneLoadError on a broken template and gives nullptr when "objects" is empty. Entering
// the template first lets a placement of the same path inside it be caught.
GameObject* Instantiate(const Template& templ, Transform* parent) {
    SceneBuilder b(templ.AssetPath());
    b.EnterTemplate(templ.AssetPath());
    auto roots = BuildDocument(templ.Document(), templ.AssetPath(), parent, b);
    return roots.empty() ? nullptr : roots[0];
}

GameObject* Instantiate(const Template& templ, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    SceneBuilder b(templ.AssetPath());
    b.EnterTemplate(templ.AssetPath());
    auto roots =
        BuildDocument(templ.Document(), templ.AssetPath(), parent, b, &position, &rotation);
    return roots.empty() ? nullptr : roots[0];
}

namespace {
std::set<std::string>& ReportedTemplateErrors() {
    static std::set<std::string> reported;
    return reported;
}
void ForgetReportedTemplateErrors() {
    ReportedTemplateErrors().clear();
}

// Turns SceneLoadError into a failed Result; other exceptions pass through. insert tells whether
// the message is new, so 50 spawns failing with the same text log one line but return 50 failures.
template <class Build>
Result<GameObject*> SpawnOrReport(const Template& templ, Build build) {
    try {
        return build();
    } catch (const SceneLoadError& e) {
        if (ReportedTemplateErrors().insert(e.what()).second)
            Log::Error(std::string(e.what()) + "; its copies are left out", templ.AssetPath());
        return Result<GameObject*>::Fail(e.what());
    }
}
}  // namespace

// After a reset, a message logged before it can be logged again.
ENGINE_REGISTER_RESET(TemplateErrors, &ForgetReportedTemplateErrors);

Result<GameObject*> TryInstantiate(const Template& templ, Transform* parent) {
    return SpawnOrReport(templ, [&] { return Instantiate(templ, parent); });
}

Result<GameObject*> TryInstantiate(const Template& templ, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent) {
    return SpawnOrReport(templ, [&] { return Instantiate(templ, position, rotation, parent); });
}

// A trial build: the objects are really made, without a parent, and then destroyed. Finish is left
// out, so ApplyActivation is not called from here. Returns the error text, or an empty string when
// everything was read.
std::string CheckTemplate(const Template& templ) {
    SceneBuilder b(templ.AssetPath());
    b.EnterTemplate(templ.AssetPath());
    try {
        const Json& doc = templ.Document();
        if (!doc.is_object() || !doc.contains("objects"))
            throw SceneLoadError(templ.AssetPath() + ": needs an \"objects\" array");
        b.Begin();
        try {
            b.BuildRoots(doc["objects"], nullptr);
            b.ApplyJobs();  // every field and reference, but no hook
        } catch (const nlohmann::json::exception& e) {
            throw SceneLoadError(b.File() + ": " + e.what());
        }
    } catch (const SceneLoadError& e) {
        DestroyPartial(b.Created());
        return e.what();
    }
    // The builder still holds the suspension here; its destructor lifts it after the objects are
    // destroyed.
    DestroyPartial(b.Created());
    return {};
}

namespace {
// Writes a live hierarchy in the form SceneBuilder reads. The constructor numbers everything
// first, so a reference to an object written later already has its id.
class HierarchyWriter final : public SaveContext {
public:
    explicit HierarchyWriter(const GameObject* root) { Number(root); }
    // A target inside the hierarchy becomes its id, so a copy points at its own part; one outside
    // becomes "@live:slot:generation" and still means the same live object. The target must not be
    // null.
    std::string RefText(const Object* target) override {
        auto it = m_ids.find(target);
        if (it != m_ids.end())
            return "@" + it->second;
        ObjectHandle h = target->Handle();
        return "@live:" + std::to_string(h.index) + ":" + std::to_string(h.generation);
    }
    Json Write(const GameObject* go) {
        Json o;
        o["id"] = m_ids[go];
        o["name"] = go->Name();
        o["active"] = go->ActiveSelf();
        o["layer"] = go->Layer();
        o["tag"] = go->Tag();
        const Transform* t = go->GetTransform();
        o["position"] = {t->LocalPosition().x, t->LocalPosition().y, t->LocalPosition().z};
        const Quaternion& q = t->LocalRotation();
        o["rotation"] = {q.x, q.y, q.z, q.w};
        o["scale"] = {t->LocalScale().x, t->LocalScale().y, t->LocalScale().z};
        Json comps = Json::array();
        // Index 0 is left out; the transform's placement is written above.
        for (size_t i = 1; i < go->Components().size(); ++i) {
            const Component* c = go->Components()[i].get();
            const TypeInfo& type = c->Type();
            // Copy hands this table to the builder, so types the registry does not know by name
            // are still found.
            types[type.name] = &type;
            Json cj;
            cj["type"] = type.name;
            cj["id"] = m_ids[c];
            cj["enabled"] = c->Enabled();
            void* self = type.self(const_cast<Component*>(c));
            for (const FieldInfo& f : type.fields)
                cj[f.name] = f.codec->Save(f.address(self), *this);
            comps.push_back(std::move(cj));
        }
        o["components"] = std::move(comps);
        Json children = Json::array();
        for (Transform* ch : t->Children())
            children.push_back(Write(ch->GetGameObject()));
        o["children"] = std::move(children);
        return o;
    }
    std::map<std::string, const TypeInfo*> types;

private:
    // Objects and components share one counter, parents before children: a root with two
    // components and one child gets o0, c1, c2 and o3.
    void Number(const GameObject* go) {
        m_ids[go] = "o" + std::to_string(m_next++);
        for (auto& c : go->Components())
            m_ids[c.get()] = "c" + std::to_string(m_next++);
        for (Transform* ch : go->GetTransform()->Children())
            Number(ch->GetGameObject());
    }
    std::unordered_map<const Object*, std::string> m_ids;
    int m_next = 0;
};

// Copies by writing the original to a document and building that, so a copy obeys the same rules
// as a loaded file, the depth limit included.
GameObject* Copy(const GameObject* original, Transform* parent, const Vector3* pos,
                 const Quaternion* rot) {
    HierarchyWriter w(original);
    Json doc = {{"objects", Json::array({w.Write(original)})}};
    std::string file = "copy of '" + original->Name() + "'";
    SceneBuilder b(file);
    b.m_copyTypes = w.types;
    auto roots = BuildDocument(doc, file, parent, b, pos, rot);
    GameObject* copy = roots[0];
    // Copying "Bubble" gives "Bubble(Clone)"; copying that again adds nothing.
    if (copy->Name().find("(Clone)") == std::string::npos)
        copy->SetName(original->Name() + "(Clone)");
    if (!pos && !parent) {
        // A copy without a parent keeps the original's world placement.
        copy->GetTransform()->SetPositionAndRotation(original->GetTransform()->Position(),
                                                     original->GetTransform()->Rotation());
        // Without a parent the local scale is the world scale: an original of scale 2 under a
        // parent of scale 3 gives a copy of scale 6.
        copy->GetTransform()->SetLocalScale(original->GetTransform()->LossyScale());
    }
    return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return Copy(original, parent, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    return Copy(original, parent, &position, &rotation);
}

// Objects without a parent go into the active scene, so the target scene is made active while the
// document is built and its hooks run. The previous one is put back on failure too.
void LoadSceneDocument(const Json& document, const std::string& file, Scene& scene) {
    Scene* previous = SceneManager::GetActiveScene();
    SceneManager::SetActiveScene(&scene);
    SceneBuilder b(file);
    try {
        BuildDocument(document, file, nullptr, b);
    } catch (...) {
        SceneManager::SetActiveScene(previous);
        throw;
    }
    // Loading does not change which scene is active (the scene manager makes a scene loaded
    // alone the active one before reading it).
    SceneManager::SetActiveScene(previous);
}

// Gives the same form Copy builds from. References that leave the hierarchy are saved as "@live:"
// texts, which are meant for this run and resolve only while the target lives.
Json SaveHierarchy(const GameObject* root) {
    HierarchyWriter w(root);
    return {{"objects", Json::array({w.Write(root)})}};
}

}  // namespace engine
