/*
 * Checks an RGBA8 picture, encodes it beside its destination, then renames it into place, logging
 * each failure.
 */
#include "engine/render/ImageFile.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

bool ImageFile::WritePng(const std::string& path, const Image2D& image) {
    // Four bytes per pixel, so 2 x 2 needs at least 16; widening to size_t first keeps large
    // products from overflowing int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("no picture to write", path);
        return false;
    }
    // Staying in the destination's folder lets the rename avoid crossing file systems.
    const std::string temp = path + ".tmp";
    if (!stbi_write_png(temp.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        Log::Error("cannot write the PNG file (is the folder there and writable?)", path);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        Log::Error("cannot move the PNG into place: " + ec.message(), path);
        return false;
    }
    return true;
}

}  // namespace engine
