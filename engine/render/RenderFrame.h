#pragma once
// One frame as the renderer sees it: plain data gathered from the scene's cameras, mesh,
// line and particle renderers and the light. Building it needs no GL, so the scene side is
// testable without a display and the GL side can be driven by hand-made frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// How a camera starts its picture.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A camera's view for one frame.
struct RenderView {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};  ///< the camera looks along its +Z, up its +Y
    float fieldOfView = 60.0f;        ///< vertical, degrees
    float nearClip = 0.3f;            ///< world units
    float farClip = 1000.0f;          ///< world units
    Vector4 viewport{0, 0, 1, 1};     ///< x, y, width, height as fractions of the target
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background{0.35f, 0.6f, 0.9f, 1};  ///< used by SolidColor
    uint32_t cullingMask = 0xFFFFFFFFu;      ///< layers this camera draws
    int depth = 0;                           ///< cameras draw in ascending depth
};

/// One mesh to draw.
struct RenderItem {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;  ///< null draws the default material
    Matrix4 model{1.0f};                       ///< object to world
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    /// Has moved since it first showed (racers, hazards, a smashed crate); what never moved is
    /// the course. A renderer may leave the course's shadows out.
    bool movable = true;
};

/// A camera-facing ribbon through points, built by the renderer for each camera.
struct RenderLine {
    std::vector<Vector3> points;  ///< world positions
    std::vector<float> widths;    ///< world units, one per point
    std::vector<Color> colors;    ///< one per point, multiplies the material colour
    std::shared_ptr<const Material> material;
    int layer = 0;
    bool loop = false;  ///< joins the last point back to the first
};

/// Shape of a particle's sprite.
enum class ParticleShape { Soft, Circle, Square };

/// One camera-facing particle.
struct RenderParticle {
    Vector3 position{0, 0, 0};
    float size = 1.0f;      ///< world units across
    float rotation = 0.0f;  ///< degrees about the view axis
    Color color{1, 1, 1, 1};
};

/// The live particles of one system.
struct RenderParticleBatch {
    std::vector<RenderParticle> particles;
    ParticleShape shape = ParticleShape::Soft;
    bool additive = false;  ///< glow effects add light instead of covering
    int layer = 0;
};

/// The directional light (the sun).
struct RenderLight {
    bool enabled = true;
    Vector3 direction = Vec::Normalized(Vector3(0.4f, -1.0f, 0.55f));  ///< the way light travels
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.65f;  ///< 0 no darkening … 1 only ambient light in shadow
};

/// Sky, ambient light, fog and shadow reach.
struct RenderEnvironment {
    Color skyTop = Color::Bytes(92, 170, 240);
    Color skyHorizon = Color::Bytes(206, 234, 250);
    Color skyGround = Color::Bytes(170, 200, 190);  ///< below the horizon and the ground's ambient
    float ambientIntensity = 1.0f;
    bool fog = true;
    Color fogColor = Color::Bytes(206, 234, 250);
    float fogStart = 40.0f;  ///< world units from the camera
    float fogEnd = 160.0f;
    float shadowDistance = 200.0f;  ///< world units from the camera; beyond it nothing casts
};

/// Everything one frame draws, in the renderer's order: per camera the sky, opaque meshes,
/// lines, transparent meshes and particles, world-space UI lists; then screen-space UI lists.
struct RenderFrame {
    std::vector<RenderView> views;
    std::vector<RenderItem> items;
    std::vector<RenderLine> lines;
    std::vector<RenderParticleBatch> particles;
    RenderLight light;
    RenderEnvironment environment;
};

}  // namespace engine
