#pragma once
// Where the shadow map looks from: the light's orthographic box, fitted either around the
// camera's view out to the shadow distance (a device that draws the course's shadows) or around
// the casters alone (one that draws only what moves), and the boxes that bound where the
// casters' shadows may fall when shadows are laid over the finished picture. Plain geometry:
// no GL here, so what the map covers can be reasoned about apart from how it is drawn.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine::gl {

/// Casters this far beyond the shadow sphere, towards the light, still reach the map (world
/// units).
constexpr float SHADOW_CASTER_REACH = 120.0f;
/// A box fitted around the casters grows and shrinks in steps of this many world units.
constexpr float SHADOW_BOX_STEP = 8.0f;
/// Shadows laid over the picture: the grid across the light that casters are grouped in, and
/// how far below its lowest caster a patch's shadow may still fall (world units).
constexpr float SHADOW_CELL = 16.0f;
constexpr float SHADOW_FALL = 12.0f;

/// The light's view-projection around view out to distance (world units) for a square map of
/// mapSize texels; texelWorld gets one texel's size in world units.
Matrix4 FitShadowToView(const RenderView& view, float aspect, const RenderLight& light,
                        float distance, int mapSize, float& texelWorld);

/// The light's view-projection around the casters in list for a square map of mapSize texels;
/// texelWorld gets one texel's size in world units. When volumes is given it gets the boxes
/// where their shadows may fall (see ShadowVolumes).
Matrix4 FitShadowToCasters(const RenderLight& light, const std::vector<const RenderItem*>& list,
                           int mapSize, float& texelWorld, std::vector<Matrix4>* volumes);

/// Replaces volumes with the placements of a unit cube that together hold every shadow the
/// casters in list may throw, lightRot being the light's rotation from world space.
void ShadowVolumes(const Matrix4& lightRot, const std::vector<const RenderItem*>& list,
                   std::vector<Matrix4>& volumes);

/// The pixel rectangle (rx, ry, rw, rh) that volumes cover under viewProj, within the viewport
/// (px, py, pw, ph); false when they cover none of it.
bool ShadowScreenRect(const Matrix4& viewProj, const std::vector<Matrix4>& volumes, int px, int py,
                      int pw, int ph, int& rx, int& ry, int& rw, int& rh);

}  // namespace engine::gl
