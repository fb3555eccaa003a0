#pragma once
// What a surface looks like: a base colour and an optional procedural pattern painted in the
// shader (spots, stripes, patches, checker), so animals and courses look good with no texture
// files. Materials are shared: several renderers may point at one, and a change shows on all.
//
// JSON form (assets/materials/NAME.json), every field optional:
//   { "color": [r, g, b, a], "pattern": "None|Spots|Stripes|Patches|Checker",
//     "patternColor": [r, g, b, a], "patternScale": 4, "patternSpace": "Object|World",
//     "patternAxis": [x, y, z], "smoothness": 0.2, "emission": [r, g, b], "unlit": false,
//     "transparent": false, "doubleSided": false, "castShadows": true }
// Colours are 0–1 floats, or 0–255 integers when any component is above 1.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/math/Math.h"

namespace engine {

/// The pattern the shader paints over the base colour.
enum class MaterialPattern { None, Spots, Stripes, Patches, Checker };

/// Where the pattern is anchored: on the object (it moves with it) or in the world (a course
/// floor whose checker continues from tile to tile).
enum class PatternSpace { Object, World };

/// A surface description shared by mesh, line and particle renderers.
class Material : public std::enable_shared_from_this<Material> {
public:
    std::string m_name;         ///< for logs and the scene file
    Color m_color{1, 1, 1, 1};  ///< base colour (sRGB); alpha used when transparent
    MaterialPattern m_pattern = MaterialPattern::None;
    Color m_patternColor{0.2f, 0.15f, 0.1f, 1};  ///< colour of the spots, stripes, patches or tiles
    float m_patternScale = 4.0f;                 ///< pattern cells per world (or object) unit
    PatternSpace m_patternSpace = PatternSpace::Object;
    Vector3 m_patternAxis{1, 0, 0};  ///< stripes run across this axis; checker ignores it
    float m_smoothness = 0.2f;       ///< 0 matte … 1 glossy: size and strength of the highlight
    Color m_emission{0, 0, 0, 1};    ///< added light, unaffected by shadow (glowing pickups)
    bool m_unlit = false;            ///< colour as it is, no light or shadow (lines, effects)
    bool m_transparent = false;      ///< alpha-blended, drawn after the opaque scene
    bool m_doubleSided = false;      ///< draws back faces too (thin leaves, flags)
    bool m_castShadows = true;       ///< renderers with this material cast shadows

    /// A plain white material.
    static std::shared_ptr<Material> Create(const Color& color = Color(1, 1, 1, 1));
    /// The shared default material (light grey) used when a renderer has none.
    static std::shared_ptr<const Material> Default();
    /// Parses the JSON form; bad fields are logged with source and field, and keep defaults.
    static std::shared_ptr<Material> FromJson(std::string_view text, const std::string& source);
    /// Loads a material file; a missing or broken file logs and gives null.
    static std::shared_ptr<Material> Load(const std::string& path);
    /// A material asset: a file under the assets folder (loaded once and shared, so renderers
    /// naming the same file share one material), or the path of a material made at run time.
    /// A failure says why there is none.
    static Result<std::shared_ptr<Material>> LoadAsset(const std::string& path);
    /// The path LoadAsset finds this material by (materials made in code get a run-time path
    /// here, so copied objects keep sharing them).
    std::string AssetPath() const;
    /// A copy that renderers can change without touching the original.
    std::shared_ptr<Material> Clone() const;
    /// Name of a pattern as the JSON form spells it.
    static const char* PatternName(MaterialPattern pattern);

private:
    static std::shared_ptr<Material> Read(const std::string& path, std::string& error);
    mutable std::string m_assetPath;
};

}  // namespace engine
