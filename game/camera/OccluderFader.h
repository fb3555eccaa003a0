#pragma once
// Nothing hides the player's racer: whatever stands between the race camera and the racer it
// looks at (a tree or a cloud beside the course, a wall, an opponent), or round the camera
// itself, is drawn see-through while it is there and comes back once the view is clear. A
// renderer in the way gets a transparent copy of its material whose opacity glides down to
// m_fadedAlpha; once clear it glides back and gets its own shared material again. The ground
// the racers walk on, the racer itself and what is see-through already are left alone.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

/// Fades what comes between the race camera and the racer it follows.
class OccluderFader : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<OccluderFader>& t);

    /// Opacity of something in the way.
    float m_fadedAlpha = 0.3f;
    /// Opacity change per second while fading out or back in.
    float m_fadeSpeed = 4.0f;
    /// World units kept clear round the line of sight (the racer's body is not a point).
    float m_clearance = 4.0f;

    void LateUpdate();
    void OnDisable();

    /// True when a box of the given local bounds under `model` meets the segment from a to b
    /// widened by `clearance` (a box the segment starts inside counts).
    static bool SegmentMeetsBox(const engine::Vector3& a, const engine::Vector3& b,
                                const engine::Matrix4& model, const engine::Vector3& boundsMin,
                                const engine::Vector3& boundsMax, float clearance);
    /// How many renderers are drawn see-through (or on their way back) now.
    int FadedCount() const { return int(m_faded.size()); }
    /// The opacity the renderer is drawn with now (1 when it is not faded).
    float AlphaOf(const engine::MeshRenderer* renderer) const;

private:
    struct Faded {
        engine::Ref<engine::MeshRenderer> renderer;
        std::shared_ptr<engine::Material> original;
        std::shared_ptr<engine::Material> seeThrough;
        float originalAlpha = 1.0f;
        float alpha = 1.0f;
        bool inTheWay = false;
    };
    bool InTheWay(const engine::MeshRenderer& renderer, const engine::Transform& target,
                  const engine::Vector3& eye, const std::vector<engine::Vector3>& aims) const;
    void Restore(Faded& f);

    std::vector<Faded> m_faded;
};
