#pragma once
// A fingerprint of everything a frame would draw: two frames with the same key give the same
// picture at the same size, so a window whose game is paused or idle need not draw again.
// Positions, matrices and colours are compared with a tolerance far below a pixel: solvers that
// run every frame (the legs' IK) wobble by a float's last bit even when nothing moves.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderFrame.h"

namespace engine {

/// What a frame draws: its discrete parts (meshes, materials' switches, counts, sizes) hashed,
/// its numbers kept.
struct FrameKey {
    uint64_t shape = 0;
    std::vector<float> values;
};

/// The key of frame and its UI lists drawn at width × height.
FrameKey MakeFrameKey(const RenderFrame& frame, const std::vector<DrawList2D>& lists, int width,
                      int height);
/// True when a and b draw the same picture: the same shape and every number within a
/// millionth of its size (at least a hundred-thousandth of a unit).
bool SameFrame(const FrameKey& a, const FrameKey& b);

}  // namespace engine
