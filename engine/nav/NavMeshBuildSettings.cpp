/*
 * Drives validation, JSON reading and writing, and field registration of the bake settings from
 * one table of names, member pointers and ranges. Validate stops at the first bad field, while
 * FromJson logs each problem and carries on with the default for that field. Both use the same
 * range test and range wording, so they accept the same values.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
namespace {

// One row per field: the JSON name, the member and the accepted range. The table drives
// validation, reading and writing alike so a new setting cannot be half wired.
struct FieldRule {
    const char* name;
    float NavMeshBuildSettings::*member;
    float min;
    float max;
    bool minExclusive;  ///< true: the value must be strictly above min
};

// Stands for "no upper limit": RangeText leaves it out of the message, yet infinity still fails
// the range test because it is greater than the largest finite float.
constexpr float BIG = std::numeric_limits<float>::max();

// Row order decides which bad field Validate names first. The cell sizes exclude zero because the
// bake divides by them, and the slope limit stays below 90 degrees, where the cosine used to pick
// walkable triangles would reach zero.
constexpr FieldRule FIELDS[] = {
    {"agentRadius", &NavMeshBuildSettings::agentRadius, 0.0f, BIG, false},
    {"agentHeight", &NavMeshBuildSettings::agentHeight, 0.0f, BIG, true},
    {"agentMaxClimb", &NavMeshBuildSettings::agentMaxClimb, 0.0f, BIG, false},
    {"agentMaxSlope", &NavMeshBuildSettings::agentMaxSlope, 0.0f, 89.9f, false},
    {"cellSize", &NavMeshBuildSettings::cellSize, 0.0f, BIG, true},
    {"cellHeight", &NavMeshBuildSettings::cellHeight, 0.0f, BIG, true},
    {"regionMinSize", &NavMeshBuildSettings::regionMinSize, 0.0f, 10000.0f, false},
    {"regionMergeSize", &NavMeshBuildSettings::regionMergeSize, 0.0f, 10000.0f, false},
    {"edgeMaxLength", &NavMeshBuildSettings::edgeMaxLength, 0.0f, BIG, false},
    {"edgeMaxError", &NavMeshBuildSettings::edgeMaxError, 0.0f, 100.0f, false},
    {"detailSampleDistance", &NavMeshBuildSettings::detailSampleDistance, 0.0f, 1000.0f, false},
    {"detailSampleMaxError", &NavMeshBuildSettings::detailSampleMaxError, 0.0f, 1000.0f, false},
};

// With a minimum of 0, a cellSize of 0 is refused (0 <= 0), while an agentRadius of 0 passes (0 <
// 0 is false). The maximum itself is accepted.
bool InRange(const FieldRule& rule, float v) {
    if (!(v == v))
        return false;  // NaN
    if (rule.minExclusive ? v <= rule.min : v < rule.min)
        return false;
    return v <= rule.max;
}

// std::to_string prints six decimals, so cellSize reads "above 0.000000".
std::string RangeText(const FieldRule& rule) {
    std::string lo = rule.minExclusive ? "above " : "at least ";
    std::string text = lo + std::to_string(rule.min);
    if (rule.max < BIG)
        text += " and at most " + std::to_string(rule.max);
    return text;
}

}  // namespace

void NavMeshBuildSettings::Reflect(TypeBuilder<NavMeshBuildSettings>& t) {
    // Only name and member are registered, not the range, so values set through reflection still
    // need Validate.
    for (const FieldRule& rule : FIELDS)
        t.Field(rule.name, rule.member);
}

// `error` is left untouched when every field passes.
bool NavMeshBuildSettings::Validate(std::string& error) const {
    for (const FieldRule& rule : FIELDS) {
        float v = this->*rule.member;
        if (!InRange(rule, v)) {
            error = std::string("navigation setting '") + rule.name + "' is " + std::to_string(v) +
                    ", must be " + RangeText(rule);
            return false;
        }
    }
    return true;
}

NavMeshBuildSettings NavMeshBuildSettings::FromJson(const nlohmann::json& json,
                                                    std::string_view source) {
    NavMeshBuildSettings settings;
    if (!json.is_object()) {
        Log::Error("navigation settings must be a JSON object; using the defaults", source);
        return settings;
    }
    for (const FieldRule& rule : FIELDS) {
        auto it = json.find(rule.name);
        if (it == json.end())
            continue;
        if (!it->is_number()) {
            Log::Error(std::string("navigation setting '") + rule.name +
                           "' must be a number; keeping the default",
                       source);
            continue;
        }
        // Integers count as numbers too, so 4 is read as 4.0. The range test runs on the converted
        // float, the value that would be stored.
        float v = it->get<float>();
        if (!InRange(rule, v)) {
            Log::Error(std::string("navigation setting '") + rule.name + "' is " +
                           std::to_string(v) + ", must be " + RangeText(rule) +
                           "; keeping the default",
                       source);
            continue;
        }
        settings.*rule.member = v;
    }
    // A second pass over the object's own keys catches misspellings the table lookup cannot see.
    // The match is case-sensitive: "cellsize" gets a warning and cellSize keeps its default of 2.
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        for (const FieldRule& rule : FIELDS)
            known = known || it.key() == rule.name;
        if (!known)
            Log::Warning("unknown navigation setting '" + it.key() + "' ignored", source);
    }
    return settings;
}

nlohmann::json NavMeshBuildSettings::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    for (const FieldRule& rule : FIELDS)
        json[rule.name] = this->*rule.member;
    return json;
}

}  // namespace engine
