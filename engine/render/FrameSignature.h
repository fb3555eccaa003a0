#pragma once
// A fingerprint of everything a frame would draw: two frames with the same signature give the
// same picture at the same size, so a window whose game is paused or idle need not draw again.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderFrame.h"

namespace engine {

/// The signature of frame and its UI lists drawn at width × height.
uint64_t FrameSignature(const RenderFrame& frame, const std::vector<DrawList2D>& lists, int width,
                        int height);

}  // namespace engine
