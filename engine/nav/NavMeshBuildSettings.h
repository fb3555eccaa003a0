#pragma once
// The agent and voxel settings a navigation mesh is baked with. Level designers set them as data
// (a JSON object with the same field names); the defaults suit racers of this game's scale,
// whose legs run from 12 to 150 world units and whose respawn spots are 25 units apart.
// Fewer, larger polygons keep a query across a whole course fast, so regions merge generously
// and border edges are not split.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

template <class T>
class TypeBuilder;

/// Settings of one navigation-mesh bake. Lengths in world units, angles in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 4.0f;           ///< how far the mesh keeps from walls and edges
    float agentHeight = 20.0f;          ///< clearance an agent needs under overhangs
    float agentMaxClimb = 6.0f;         ///< tallest step an agent walks up or down
    float agentMaxSlope = 45.0f;        ///< steepest walkable slope, degrees in [0, 90)
    float cellSize = 2.0f;              ///< horizontal voxel size; radius / 2 keeps corners tight
    float cellHeight = 0.5f;            ///< vertical voxel size; steps are measured in these
    float regionMinSize = 8.0f;         ///< islands smaller than this many cells across are dropped
    float regionMergeSize = 40.0f;      ///< regions smaller than this many cells across are merged
    float edgeMaxLength = 0.0f;         ///< longest polygon edge along a border (0: no limit)
    float edgeMaxError = 1.3f;          ///< how far a simplified border may stray, in cells
    float detailSampleDistance = 6.0f;  ///< height sampling step of the detail mesh, in cells
    float detailSampleMaxError = 1.0f;  ///< height error the detail mesh may keep, in cell heights

    /// Designer fields, named as in JSON, for components that hold the settings.
    static void Reflect(TypeBuilder<NavMeshBuildSettings>& t);

    /// Checks every field; on failure returns false and names the first bad field in `error`.
    bool Validate(std::string& error) const;

    /// Reads the fields present in `json` over the defaults. A field of the wrong type or out
    /// of range is reported (with `source` and the field name) and keeps its default.
    static NavMeshBuildSettings FromJson(const nlohmann::json& json, std::string_view source);
    /// All fields as a JSON object.
    nlohmann::json ToJson() const;
};

}  // namespace engine
