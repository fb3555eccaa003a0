#pragma once
// Meshes from files: Wavefront OBJ (v, vt, vn, f; polygons fanned into triangles) and the
// engine's own JSON mesh format:
//   { "positions": [x, y, z, ...], "indices": [a, b, c, ...],
//     "normals": [...]?, "uvs": [u, v, ...]?, "colors": [r, g, b, a, ...]?, "flat": bool? }
// JSON meshes are in the engine's left-handed space with clockwise front faces. OBJ files are
// right-handed with counter-clockwise faces (what modelling tools write), so X is mirrored on
// load and each face's corners are reversed, which gives the same left-handed, clockwise form
// and keeps a model's left side on its left. Files without normals get
// flat (faceted) normals: the low-poly look.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

/// Reads mesh files; every failure is logged with the file and line or field, and gives null.
class MeshLoader {
public:
    /// Loads path by its extension (.obj or .json).
    static std::shared_ptr<Mesh> Load(const std::string& path);
    /// Parses OBJ text; source names the file in messages.
    static std::shared_ptr<Mesh> ParseObj(std::string_view text, const std::string& source);
    /// Parses the JSON mesh format; source names the file in messages.
    static std::shared_ptr<Mesh> ParseJson(std::string_view text, const std::string& source);
};

}  // namespace engine
