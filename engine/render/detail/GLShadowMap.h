#pragma once
// The shadow map: a depth texture the light's box is drawn into, and the pass that draws it.
// The map is only drawn again when what it would show changed (the light's box, a caster's
// mesh or placement): on a still scene, or one where only distant things move, the pass costs
// a hash instead of a depth draw of every caster.
#include <cstdint>
#include <functional>

#include "engine/math/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/detail/DrawBatches.h"
#include "engine/render/detail/GL.h"
#include "engine/render/detail/GLStateCache.h"

namespace engine::gl {

/// The light's depth picture and its framebuffer.
class ShadowMap {
public:
    /// Makes a square map of size texels; returns size. Ready() is false when the device
    /// cannot draw into it (shadows are then off, and a log line says so).
    int Init(int size);
    /// Frees the map's texture and framebuffer.
    void Destroy();
    /// Whether the map can be drawn into.
    bool Ready() const { return m_fbo != 0; }
    /// The depth texture, bound where surfaces look their shadows up.
    GLuint Texture() const { return m_texture; }
    /// Draws batches.casters seen through lightViewProj with program (its view-projection
    /// uniform at viewProjLocation), each batch through drawBatch, unless the map already
    /// holds this very picture.
    void Draw(StateCache& state, RenderStats& stats, GLuint program, GLint viewProjLocation,
              const Matrix4& lightViewProj, const DrawBatches& batches,
              const std::function<void(const Batch&)>& drawBatch);

private:
    GLuint m_fbo = 0, m_texture = 0;
    int m_size = 0;            // texels along each side
    uint64_t m_signature = 0;  // inputs of the picture the map holds (0: none)
};

}  // namespace engine::gl
