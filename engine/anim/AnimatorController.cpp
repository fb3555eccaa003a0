/*
 * Builds a controller from JSON and answers lookups by layer name or state hash. Parsing descends
 * from the document to layers to states, and a failure comes back up as false with a message that
 * the callers extend, so the final text leads from the file name to the broken state. Exits need
 * two steps: ParseState hands back the target as text, and ParseLayer turns it into an index once
 * the layer's states are all known. The first failure abandons the controller under construction,
 * so a caller gets a complete one or null.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonKeys.h"
#include "engine/math/Math.h"

namespace engine {
namespace {
using Json = nlohmann::json;

}  // namespace

// Compares against both hashes of a state, so one call serves "idle" and "Base Layer.idle".
// ParseLayer relies on this for duplicates, exits and the default state alike.
int AnimatorLayer::FindState(int32_t hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash)
            return int(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].name == name)
            return int(i);
    return -1;
}

Result<std::shared_ptr<AnimatorController>> AnimatorController::LoadAsset(const std::string& path) {
    return AssetCache<AnimatorController>::Get(
        path, [](const std::string& p, std::string& err) -> std::shared_ptr<AnimatorController> {
            // The loader reports through err and a null result: a read or syntax error is copied
            // here, while FromJson fills err itself for a bad layout.
            auto doc = Assets::ReadJson(p);
            if (!doc)
                err = doc.Error();
            return doc ? FromJson(*doc, p, err) : nullptr;
        });
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& d,
                                                                 const std::string& name,
                                                                 std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    c->m_path = name;
    // Returns a bare nullptr, which converts to the function's shared_ptr result, so each check
    // can report and leave in one statement.
    auto fail = [&](const std::string& what) {
        error = name + ": " + what;
        return nullptr;
    };
    if (!d.is_object())
        return fail("a controller is a JSON object");
    if (d.contains("layers")) {
        if (auto k = UnknownKey(d, {"layers"}); !k.empty())
            return fail("unknown key \"" + k +
                        "\" (a file with \"layers\" keeps its states inside them)");
        if (!d["layers"].is_array() || d["layers"].empty())
            return fail("\"layers\" must be a non-empty array");
        for (size_t i = 0; i < d["layers"].size(); ++i) {
            AnimatorLayer layer;
            std::string e;
            if (!c->ParseLayer(d["layers"][i], layer, e))
                return fail("layers[" + std::to_string(i) + "]: " + e);
            // The new layer is not in the list yet, so a hit is an earlier layer. Two layers
            // without a "name" also collide here, since both are called "Base Layer".
            if (c->FindLayer(layer.name) >= 0)
                return fail("two layers are named \"" + layer.name + "\"");
            c->m_layers.push_back(std::move(layer));
        }
    } else {
        // In the short form the document itself is the layer, so ParseLayer's key check also
        // covers the top level.
        AnimatorLayer layer;
        std::string e;
        if (!c->ParseLayer(d, layer, e))
            return fail(e);
        c->m_layers.push_back(std::move(layer));
    }
    return c;
}

bool AnimatorController::ParseLayer(const Json& j, AnimatorLayer& out, std::string& error) {
    if (!j.is_object()) {
        error = "a layer is an object {\"name\", \"defaultState\", \"states\"}";
        return false;
    }
    if (auto k = UnknownKey(j, {"name", "defaultState", "states"}); !k.empty()) {
        error = "unknown key \"" + k + "\"";
        return false;
    }
    // The name must be settled before any state is parsed, because ParseState hashes it into the
    // full path.
    out.name = "Base Layer";
    if (j.contains("name")) {
        if (!j["name"].is_string()) {
            error = "\"name\" must be a string";
            return false;
        }
        out.name = j["name"].get<std::string>();
    }
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        error = "needs a non-empty \"states\" array";
        return false;
    }
    // Runs parallel to out.states: exits[i] is the target name of state i, empty when it has no
    // exit.
    std::vector<std::string> exits;
    for (size_t i = 0; i < j["states"].size(); ++i) {
        AnimatorState state;
        std::string exitTo, e;
        if (!ParseState(j["states"][i], out.name, state, exitTo, e)) {
            error = "states[" + std::to_string(i) + "]: " + e;
            return false;
        }
        // FindState also compares full paths, so in "Base Layer" a state called "Base Layer.idle"
        // is refused after "idle".
        if (out.FindState(state.nameHash) >= 0) {
            error = "two states are named \"" + state.name + "\"";
            return false;
        }
        out.states.push_back(std::move(state));
        exits.push_back(std::move(exitTo));
    }
    // Exit transitions may name states further down the list.
    for (size_t i = 0; i < exits.size(); ++i) {
        if (exits[i].empty())
            continue;
        // The target may be written as a bare name or as "Layer.state", but is searched for in
        // this layer only. An index is stored, not a pointer, so it stays valid when the layer is
        // moved into the controller.
        out.states[i].exitState = out.FindState(HashName(exits[i]));
        if (out.states[i].exitState < 0) {
            error =
                "state \"" + out.states[i].name + "\": exit to unknown state \"" + exits[i] + "\"";
            return false;
        }
    }
    if (j.contains("defaultState")) {
        const Json& ds = j["defaultState"];
        // A value that is not a string becomes -1 and shares the unknown-state error. Without the
        // key the index stays 0, which exists because "states" was checked to be non-empty.
        out.defaultState = ds.is_string() ? out.FindState(HashName(ds.get<std::string>())) : -1;
        if (out.defaultState < 0) {
            error = "\"defaultState\" " + JsonExcerpt(ds) + " is not one of the states";
            return false;
        }
    }
    return true;
}

bool AnimatorController::ParseState(const Json& j, const std::string& layerName, AnimatorState& out,
                                    std::string& exitTo, std::string& error) {
    if (!j.is_object()) {
        error = "a state is an object {\"name\", \"clip\", …}";
        return false;
    }
    if (auto k = UnknownKey(j, {"name", "clip", "speed", "loop", "exit"}); !k.empty()) {
        error = "unknown key \"" + k + "\"";
        return false;
    }
    // Checked ahead of the remaining fields because the fail helper below puts the name into its
    // messages.
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
        error = "needs a \"name\"";
        return false;
    }
    out.name = j["name"].get<std::string>();
    out.nameHash = HashName(out.name);
    out.fullPathHash = HashName(layerName + "." + out.name);
    auto fail = [&](const std::string& what) {
        error = "state \"" + out.name + "\": " + what;
        return false;
    };
    if (j.contains("clip")) {
        const Json& c = j["clip"];
        std::string e;
        if (c.is_string()) {
            Result<std::shared_ptr<AnimationClip>> clip =
                AnimationClip::LoadAsset(c.get<std::string>());
            if (!clip)
                return fail("clip \"" + c.get<std::string>() + "\": " + clip.Error());
            out.clip = *clip;
        } else if (c.is_object()) {
            out.clip = AnimationClip::FromJson(c, out.name, e);
            if (!out.clip)
                return fail("clip: " + e);
        } else if (!c.is_null()) {
            return fail("\"clip\" must be an asset path or a clip object");
        }
    }
    // The clip's own mode is the starting point, so this must follow clip loading and precede
    // "loop". A state without a clip starts as Once.
    out.wrapMode = out.clip ? out.clip->GetWrapMode() : WrapMode::Once;
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean())
            return fail("\"loop\" must be true or false");
        // True only replaces Once; a clip that already repeats in some other mode keeps that mode.
        bool loop = j["loop"].get<bool>();
        if (!loop)
            out.wrapMode = WrapMode::Once;
        else if (out.wrapMode == WrapMode::Once)
            out.wrapMode = WrapMode::Loop;
    }
    if (j.contains("speed")) {
        // The test is made on the float, the type that is stored. Zero and negative speeds are
        // accepted.
        if (!j["speed"].is_number() || !std::isfinite(j["speed"].get<float>()))
            return fail("\"speed\" must be a number");
        out.speed = j["speed"].get<float>();
    }
    if (j.contains("exit")) {
        const Json& x = j["exit"];
        if (!x.is_object())
            return fail("\"exit\" must be an object {\"to\", \"exitTime\"}");
        if (auto k = UnknownKey(x, {"to", "exitTime"}); !k.empty())
            return fail("exit: unknown key \"" + k + "\"");
        if (!x.contains("to") || !x["to"].is_string())
            return fail("exit needs a \"to\" state name");
        exitTo = x["to"].get<std::string>();
        if (x.contains("exitTime")) {
            // Values above 1 are allowed: 2.5 leaves halfway through the third pass. Without the
            // key the exit stays at 1, the end of the first pass.
            if (!x["exitTime"].is_number() || !std::isfinite(x["exitTime"].get<float>()) ||
                x["exitTime"].get<float>() < 0.0f)
                return fail("exit: \"exitTime\" must be a normalised time, 0 or more");
            out.exitTime = x["exitTime"].get<float>();
        }
    }
    return true;
}

}  // namespace engine
