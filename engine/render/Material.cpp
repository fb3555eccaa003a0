/*
 * Builds materials in code or from JSON, and keeps a process-wide registry that turns asset paths
 * into shared materials. LoadAsset goes through Read, which looks in the registry first and
 * otherwise reads the file, parses it with FromJson and stores the result. AssetPath works the
 * other way: it gives a material made in code a path and registers it, after which Read can find
 * it for as long as somebody holds it. The registry's mutex guards both maps and is not held while
 * a file is read or parsed.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const char* const RUNTIME_MATERIAL_PREFIX = "runtime:material/";

// Files are held strongly, so a loaded material stays for the life of the process. Run-time
// materials are held weakly, so registering one does not keep it alive.
struct MaterialAssets {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Material>> files;
    std::unordered_map<std::string, std::weak_ptr<Material>> runtime;
    std::atomic<uint64_t> nextRuntimeId{1};
};
MaterialAssets& Registry() {
    static MaterialAssets s;
    return s;
}

// Writes out only when the whole value is valid, which is what lets callers keep their default on
// false.
bool ReadColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4)
        return false;
    float c[4] = {1, 1, 1, 1};
    bool bytes = false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number())
            return false;
        c[i] = v[i].get<float>();
        if (c[i] > 1.0f)
            bytes = true;
    }
    // One component above 1 puts the whole colour on the 0–255 scale: [255, 128, 0] becomes about
    // (1, 0.5, 0). A given alpha is divided too, so it must use the same scale; a missing one
    // stays 1.
    if (bytes) {
        for (size_t i = 0; i < v.size(); ++i)
            c[i] /= 255.0f;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

}  // namespace

std::shared_ptr<Material> Material::Create(const Color& color) {
    auto m = std::make_shared<Material>();
    m->m_color = color;
    return m;
}

// One const instance serves all callers, since a change to it would show on every renderer that
// has no material of its own.
std::shared_ptr<const Material> Material::Default() {
    static const std::shared_ptr<const Material> s_default = [] {
        auto m = Create(Color(0.85f, 0.85f, 0.85f, 1));
        m->m_name = "Default";
        return m;
    }();
    return s_default;
}

const char* Material::PatternName(MaterialPattern pattern) {
    switch (pattern) {
        case MaterialPattern::None:
            return "None";
        case MaterialPattern::Spots:
            return "Spots";
        case MaterialPattern::Stripes:
            return "Stripes";
        case MaterialPattern::Patches:
            return "Patches";
        case MaterialPattern::Checker:
            return "Checker";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "None";
}

// Does not return null: text that is not a JSON object gives a plain white material, and a bad
// field costs only that field. Unknown fields are ignored.
std::shared_ptr<Material> Material::FromJson(std::string_view text, const std::string& source) {
    auto m = Create();
    m->m_name = source;
    // The false turns exceptions off, so a syntax error comes back as a discarded value, tested
    // below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("material is not a JSON object; using a plain white material", source);
        return m;
    }
    auto bad = [&](const char* field, const char* expected) {
        Log::Error(std::string("material field \"") + field + "\" must be " + expected +
                       "; keeping its default",
                   source);
    };
    // These three readers treat an absent field as fine and stay silent; only a field that is
    // present with the wrong type is logged. Types are strict, so a flag given as 1 is rejected.
    auto color = [&](const char* field, Color& out) {
        if (auto it = doc.find(field); it != doc.end() && !ReadColor(*it, out)) {
            bad(field, "an array of 3 or 4 numbers");
        }
    };
    auto number = [&](const char* field, float& out) {
        if (auto it = doc.find(field); it != doc.end()) {
            if (it->is_number()) {
                out = it->get<float>();
            } else {
                bad(field, "a number");
            }
        }
    };
    auto flag = [&](const char* field, bool& out) {
        if (auto it = doc.find(field); it != doc.end()) {
            if (it->is_boolean()) {
                out = it->get<bool>();
            } else {
                bad(field, "true or false");
            }
        }
    };
    color("color", m->m_color);
    color("patternColor", m->m_patternColor);
    color("emission", m->m_emission);
    number("patternScale", m->m_patternScale);
    number("smoothness", m->m_smoothness);
    flag("unlit", m->m_unlit);
    flag("transparent", m->m_transparent);
    flag("doubleSided", m->m_doubleSided);
    flag("castShadows", m->m_castShadows);
    if (auto it = doc.find("pattern"); it != doc.end()) {
        bool found = false;
        if (it->is_string()) {
            // Matches against PatternName, case included, so the names are spelled in one place.
            // The bound must equal the number of MaterialPattern values, which have to run from 0
            // without gaps.
            for (int i = 0; i < 5 && !found; ++i) {
                auto p = static_cast<MaterialPattern>(i);
                if (it->get<std::string>() == PatternName(p)) {
                    m->m_pattern = p;
                    found = true;
                }
            }
        }
        if (!found)
            bad("pattern", "one of None, Spots, Stripes, Patches, Checker");
    }
    if (auto it = doc.find("patternSpace"); it != doc.end()) {
        if (it->is_string() && it->get<std::string>() == "World") {
            m->m_patternSpace = PatternSpace::World;
        } else if (it->is_string() && it->get<std::string>() == "Object") {
            m->m_patternSpace = PatternSpace::Object;
        } else {
            bad("patternSpace", "Object or World");
        }
    }
    if (auto it = doc.find("patternAxis"); it != doc.end()) {
        if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
            (*it)[2].is_number()) {
            Vector3 axis((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
            // A zero vector has no direction to normalise. Other lengths are accepted: [0, 3, 4]
            // is stored as (0, 0.6, 0.8).
            if (Vec::SqrMagnitude(axis) > 0.0f) {
                m->m_patternAxis = Vec::Normalized(axis);
            } else {
                bad("patternAxis", "a non-zero direction");
            }
        } else {
            bad("patternAxis", "an array of 3 numbers");
        }
    }
    // Checked after reading, as a number of the right type can still be out of range. The fallback
    // repeats the member's initial value in Material.h, so change both together.
    if (m->m_patternScale <= 0.0f) {
        bad("patternScale", "above 0");
        m->m_patternScale = 4.0f;
    }
    // Smoothness is clamped without a message: 1.5 becomes 1.
    m->m_smoothness = Mathf::Clamp01(m->m_smoothness);
    return m;
}

// Bypasses the registry: each call parses the file again and returns a separate material with no
// asset path set. LoadAsset is the one that shares.
std::shared_ptr<Material> Material::Load(const std::string& path) {
    const Result<std::string> text = Assets::ReadFile(path);
    if (!text) {
        Log::Error("material file cannot be read: " + text.Error(), path);
        return nullptr;
    }
    return FromJson(*text, path);
}

}  // namespace engine

namespace engine {

Result<std::shared_ptr<Material>> Material::LoadAsset(const std::string& path) {
    std::string error;
    if (std::shared_ptr<Material> m = Read(path, error))
        return m;
    return Failure{error.empty() ? "cannot be read" : error};
}

// Returns null with error filled in. Run-time paths are answered from the registry alone and never
// reach the file system.
std::shared_ptr<Material> Material::Read(const std::string& path, std::string& error) {
    MaterialAssets& a = Registry();
    {
        std::lock_guard<std::mutex> lock(a.mutex);
        if (path.rfind(RUNTIME_MATERIAL_PREFIX, 0) == 0) {
            auto it = a.runtime.find(path);
            if (it != a.runtime.end()) {
                // lock() yields null once the last holder has let go, and the lookup then falls
                // through to the error.
                if (auto m = it->second.lock())
                    return m;
            }
            error = "the run-time material no longer exists";
            return nullptr;
        }
        auto it = a.files.find(path);
        if (it != a.files.end())
            return it->second;
    }
    // The mutex has been released here, so two threads may load the same file at once. The emplace
    // below keeps whichever entry came first and returns it to both, so they still share one
    // material.
    Result<std::string> text = Assets::ReadText(path);
    if (!text) {
        error = text.Error();
        return nullptr;
    }
    std::shared_ptr<Material> m = FromJson(*text, path);
    m->m_assetPath = path;
    std::lock_guard<std::mutex> lock(a.mutex);
    return a.files.emplace(path, std::move(m)).first->second;
}

// The path is made on first request and then kept, so later calls return the same one. A material
// not owned by a shared_ptr gets an empty string, as the registry could hold no weak reference to
// it.
std::string Material::AssetPath() const {
    if (!m_assetPath.empty())
        return m_assetPath;
    std::weak_ptr<const Material> self = weak_from_this();
    if (self.expired())
        return "";
    MaterialAssets& a = Registry();
    std::lock_guard<std::mutex> lock(a.mutex);
    // The first material registered gets "runtime:material/1". The counter only goes up, so a path
    // is not handed to a second material.
    m_assetPath = RUNTIME_MATERIAL_PREFIX + std::to_string(a.nextRuntimeId++);
    // The const is cast away because Read hands out materials that can be changed.
    a.runtime[m_assetPath] = std::const_pointer_cast<Material>(self.lock());
    return m_assetPath;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // Without this the copy would report the original's path, and looking that path up would give
    // the original instead of the copy.
    copy->m_assetPath.clear();
    return copy;
}

}  // namespace engine
