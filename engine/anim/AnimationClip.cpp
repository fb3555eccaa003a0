/*
 * Builds animation clips from JSON and rejects a bad document with a message that says where it is
 * broken. LoadAsset goes through the asset cache and hands the document it reads to FromJson,
 * which sets a default name and runs Parse; Parse in turn passes the entries of "curves" and
 * "events" to ParseCurve and ParseEvent. The first error ends the parse, and each level puts its
 * own position in front of the message from below. Curves on component fields are resolved to
 * registry pointers while parsing, so a component type must be registered before a clip that names
 * it is loaded.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonKeys.h"

namespace engine {
namespace {
using Json = nlohmann::json;

/// Index of a vector or colour component named by suffix; -1 when it names none.
/// Fields do not say whether four floats are a vector or a colour, so both spellings work there.
int AxisOf(std::string_view suffix, int floatCount, bool colourNames) {
    static const char* const XYZW[] = {"x", "y", "z", "w"};
    static const char* const RGBA[] = {"r", "g", "b", "a"};
    // The limit of 4 keeps the index inside both tables when a field reports more floats. With
    // three floats "w" gives -1; with four floats and colour names "g" gives 1.
    for (int i = 0; i < floatCount && i < 4; ++i)
        if (suffix == XYZW[i] || (colourNames && suffix == RGBA[i]))
            return i;
    return -1;
}

// Writes only the target and axis, and only on success. ParseCurve relies on this, because it
// passes out.property as the property and out itself as the result, so both parameters refer to
// the same curve.
bool ParseTransformProperty(const std::string& property, ClipCurve& out) {
    struct Name {
        const char* prefix;
        CurveTarget target;
    };
    static const Name NAMES[] = {{"localPosition.", CurveTarget::LocalPosition},
                                 {"localRotation.", CurveTarget::LocalRotation},
                                 {"localScale.", CurveTarget::LocalScale}};
    if (property == "active") {
        out.target = CurveTarget::Active;
        return true;
    }
    for (const Name& n : NAMES) {
        std::string_view p(property);
        // The prefixes end in a dot, so a bare "localPosition" matches none of them and is
        // refused.
        if (!p.starts_with(n.prefix))
            continue;
        // Three floats without colour names admit x, y and z only: "localRotation.z" gives axis 2,
        // while "localScale.w" and "localScale.r" fail.
        int axis = AxisOf(p.substr(std::string_view(n.prefix).size()), 3, false);
        if (axis < 0)
            return false;
        out.target = n.target;
        out.axis = axis;
        return true;
    }
    return false;
}
}  // namespace

Result<std::shared_ptr<AnimationClip>> AnimationClip::LoadAsset(const std::string& path) {
    return AssetCache<AnimationClip>::Get(
        path, [](const std::string& p, std::string& err) -> std::shared_ptr<AnimationClip> {
            auto doc = Assets::ReadJson(p);
            if (!doc)
                err = doc.Error();
            // FromJson fills err itself when the document is readable but is not a valid clip, so
            // both kinds of failure come back as null with a message.
            return doc ? FromJson(*doc, p, err) : nullptr;
        });
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& document,
                                                       const std::string& name,
                                                       std::string& error) {
    auto clip = std::make_shared<AnimationClip>();
    clip->m_path = name;
    // stem() drops the directory and the last extension only, which leaves "Intro.clip" for the
    // cut below. A "name" in the document replaces this default in Parse.
    clip->m_name = std::filesystem::path(name).stem().string();
    // "Intro.clip.json" is named "Intro".
    if (auto dot = clip->m_name.find('.'); dot != std::string::npos)
        clip->m_name.resize(dot);
    std::string detail;
    // Parse writes straight into the clip, so a failure can leave it half filled; returning null
    // drops it and callers never see it.
    if (!clip->Parse(document, detail)) {
        error = name + ": " + detail;
        return nullptr;
    }
    return clip;
}

// The order matters: curves and events are read before the length, whose default comes from them,
// and events are checked against the length only once it is final.
bool AnimationClip::Parse(const Json& d, std::string& error) {
    if (!d.is_object()) {
        error = "a clip is a JSON object";
        return false;
    }
    // A misspelt key such as "wrapmode" is an error instead of being silently ignored.
    if (auto k = UnknownKey(d, {"name", "length", "wrapMode", "curves", "events"}); !k.empty()) {
        error = "unknown key \"" + k + "\"";
        return false;
    }
    if (d.contains("name")) {
        if (!d["name"].is_string()) {
            error = "\"name\" must be a string";
            return false;
        }
        m_name = d["name"].get<std::string>();
    }
    if (d.contains("wrapMode")) {
        // Comparing a JSON value with a string is false for other types, so a number or null ends
        // in the error branch without a type check.
        const Json& w = d["wrapMode"];
        if (w == "Once")
            m_wrapMode = WrapMode::Once;
        else if (w == "Loop")
            m_wrapMode = WrapMode::Loop;
        else if (w == "PingPong")
            m_wrapMode = WrapMode::PingPong;
        else {
            error =
                "\"wrapMode\" must be \"Once\", \"Loop\" or \"PingPong\", got " + JsonExcerpt(w);
            return false;
        }
    }
    if (d.contains("curves")) {
        if (!d["curves"].is_array()) {
            error = "\"curves\" must be an array";
            return false;
        }
        for (size_t i = 0; i < d["curves"].size(); ++i) {
            ClipCurve c;
            std::string e;
            if (!ParseCurve(d["curves"][i], c, e)) {
                // With the prefixes added on the way up, a bad third curve reads "<name>:
                // curves[2]: …", counted from 0.
                error = "curves[" + std::to_string(i) + "]: " + e;
                return false;
            }
            m_curves.push_back(std::move(c));
        }
    }
    if (d.contains("events")) {
        if (!d["events"].is_array()) {
            error = "\"events\" must be an array";
            return false;
        }
        for (size_t i = 0; i < d["events"].size(); ++i) {
            ClipEvent ev;
            std::string e;
            if (!ParseEvent(d["events"][i], ev, e)) {
                error = "events[" + std::to_string(i) + "]: " + e;
                return false;
            }
            m_events.push_back(std::move(ev));
        }
        // The sort is stable to keep file order among equal times. Animator::FireEvents collects
        // events in this order and sorts stably too, so handlers due at the same moment run in
        // file order.
        std::stable_sort(m_events.begin(), m_events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // Takes the last key of a curve as its latest, which counts on keys being in time order. A
    // last key at 2 s and an event at 3 s give a length of 3; a clip with neither gets 0.
    float latest = 0.0f;
    for (const ClipCurve& c : m_curves)
        if (!c.curve.Keys().empty())
            latest = std::max(latest, c.curve.Keys().back().time);
    for (const ClipEvent& e : m_events)
        latest = std::max(latest, e.time);
    m_length = latest;
    // An explicit length may be shorter than the curves: with length 1 and keys up to 2 s the clip
    // loads, and playback reads the curves only up to 1 s.
    if (d.contains("length")) {
        const Json& l = d["length"];
        // The type test must come first, since get<float>() throws on a string.
        if (!l.is_number() || !std::isfinite(l.get<float>()) || l.get<float>() < 0.0f) {
            error = "\"length\" must be a number of seconds, 0 or more, got " + JsonExcerpt(l);
            return false;
        }
        m_length = l.get<float>();
    }
    for (const ClipEvent& e : m_events) {
        // An event exactly at the end is allowed. The check can fail only with an explicit length;
        // in a 2 s Loop clip an event at 2.5 s would otherwise land 0.5 s into the next pass.
        if (e.time > m_length) {
            error = "event \"" + e.function + "\" at " + std::to_string(e.time) +
                    " s lies past the clip's length of " + std::to_string(m_length) + " s";
            return false;
        }
    }
    return true;
}

// Resolves the property to a target and axis before reading the keys. On failure out may be partly
// filled, and Parse then discards it.
bool AnimationClip::ParseCurve(const Json& j, ClipCurve& out, std::string& error) {
    if (!j.is_object()) {
        error = "a curve is an object {\"path\", \"property\", \"curve\"}";
        return false;
    }
    if (auto k = UnknownKey(j, {"path", "component", "property", "curve"}); !k.empty()) {
        error = "unknown key \"" + k + "\"";
        return false;
    }
    if (j.contains("path")) {
        if (!j["path"].is_string()) {
            error = "\"path\" must be a string";
            return false;
        }
        out.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string()) {
        error = "needs a \"property\" string";
        return false;
    }
    out.property = j["property"].get<std::string>();
    // "Transform" and "GameObject" lead to the same branch, so "active" and the local properties
    // are accepted under either name or with no component at all.
    std::string component = "Transform";
    if (j.contains("component")) {
        if (!j["component"].is_string()) {
            error = "\"component\" must be a type name";
            return false;
        }
        component = j["component"].get<std::string>();
    }
    if (component == "Transform" || component == "GameObject") {
        if (!ParseTransformProperty(out.property, out)) {
            error = "unknown property \"" + out.property +
                    "\" (localPosition/localRotation/localScale .x .y .z, or active)";
            return false;
        }
    } else {
        const TypeInfo* type = TypeRegistry::FindComponent(component);
        if (!type) {
            error = "unknown component type \"" + component + "\"";
            return false;
        }
        std::string_view prop(out.property);
        // Without a dot, find returns npos and substr keeps the whole string: "m_color.a" gives
        // "m_color", and "m_speed" stays as it is.
        std::string_view fieldName = prop.substr(0, prop.find('.'));
        const FieldInfo* field = type->FindField(fieldName);
        if (!field) {
            error =
                "component \"" + component + "\" has no field \"" + std::string(fieldName) + "\"";
            return false;
        }
        // A count of 0 means the codec offers no floats for a curve to drive.
        int count = field->codec->FloatCount();
        if (count == 0) {
            error = "field \"" + std::string(fieldName) + "\" of \"" + component +
                    "\" cannot be animated";
            return false;
        }
        int axis = 0;
        // A shorter field name means there was a dot. "m_color.a" on a four-float field gives axis
        // 3; a trailing dot leaves an empty suffix, which names no part and is refused.
        if (fieldName.size() < prop.size()) {
            axis = AxisOf(prop.substr(fieldName.size() + 1), count, true);
            // The count test is needed because AxisOf accepts "x" for a single float, so
            // "m_speed.x" would otherwise pass as axis 0.
            if (count == 1 || axis < 0) {
                error = "field \"" + std::string(fieldName) + "\" has no part \"" +
                        std::string(prop.substr(fieldName.size() + 1)) + "\"";
                return false;
            }
        } else if (count > 1) {
            error = "field \"" + std::string(fieldName) + "\" has " + std::to_string(count) +
                    " parts: name one (" + std::string(fieldName) + ".x …)";
            return false;
        }
        out.target = CurveTarget::ComponentField;
        out.componentType = type;
        out.field = field;
        out.axis = axis;
    }
    if (!j.contains("curve")) {
        error = "needs a \"curve\"";
        return false;
    }
    std::string curveError;
    if (!AnimationCurve::FromJson(j["curve"], out.curve, curveError)) {
        error = "\"curve\": " + curveError;
        return false;
    }
    return true;
}

bool AnimationClip::ParseEvent(const Json& j, ClipEvent& out, std::string& error) {
    if (!j.is_object()) {
        error = "an event is an object {\"time\", \"function\"}";
        return false;
    }
    if (auto k = UnknownKey(j, {"time", "function", "int", "float", "bool", "string"});
        !k.empty()) {
        error = "unknown key \"" + k + "\"";
        return false;
    }
    // Looking up a missing key on a const JSON object is undefined behaviour, so contains() has to
    // stay in front of each lookup.
    if (!j.contains("time") || !j["time"].is_number() || !std::isfinite(j["time"].get<float>()) ||
        j["time"].get<float>() < 0.0f) {
        error = "needs a \"time\" in seconds, 0 or more";
        return false;
    }
    out.time = j["time"].get<float>();
    if (!j.contains("function") || !j["function"].is_string() ||
        j["function"].get<std::string>().empty()) {
        error = "needs a \"function\" name";
        return false;
    }
    out.function = j["function"].get<std::string>();
    // Each argument key overwrites out.argument, so the keys are counted and more than one is
    // refused at the end. With none, the argument keeps its default.
    int arguments = 0;
    if (j.contains("int")) {
        // A number written as 1.0 is stored as floating point and is refused here, whereas "float"
        // below also takes a plain 1.
        if (!j["int"].is_number_integer()) {
            error = "\"int\" must be an integer";
            return false;
        }
        out.argument = j["int"].get<int>();
        ++arguments;
    }
    if (j.contains("float")) {
        if (!j["float"].is_number()) {
            error = "\"float\" must be a number";
            return false;
        }
        out.argument = j["float"].get<float>();
        ++arguments;
    }
    if (j.contains("bool")) {
        if (!j["bool"].is_boolean()) {
            error = "\"bool\" must be true or false";
            return false;
        }
        out.argument = j["bool"].get<bool>();
        ++arguments;
    }
    if (j.contains("string")) {
        if (!j["string"].is_string()) {
            error = "\"string\" must be a string";
            return false;
        }
        out.argument = j["string"].get<std::string>();
        ++arguments;
    }
    if (arguments > 1) {
        error = "an event takes at most one argument (\"int\", \"float\", \"bool\" or \"string\")";
        return false;
    }
    return true;
}

}  // namespace engine
