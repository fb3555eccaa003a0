#pragma once
// Pictures to and from files: PNG writing for screenshots and test images.
#include <string>

#include "engine/render/DrawList2D.h"

namespace engine {

/// PNG output of RGBA8 images.
class ImageFile {
public:
    /// Writes image as a PNG at path (written to a temporary name, then renamed, so a failed
    /// write never leaves half a file); false and a logged reason on failure.
    static bool WritePng(const std::string& path, const Image2D& image);
};

}  // namespace engine
