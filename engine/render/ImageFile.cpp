/*
 * Checks an image's size and pixel buffer, encodes it as PNG straight into an OutputFile and
 * commits that file only once encoding has succeeded.
 */
#include "engine/render/ImageFile.h"

#include <stb_image_write.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"

namespace engine {

bool ImageFile::WritePng(const std::string& path, const Image2D& image) {
    // The buffer may be larger than needed but not smaller, and widening first keeps the product
    // out of int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("no picture to write", path);
        return false;
    }
    std::string error;
    OutputFile out(path, error);
    if (!out.IsOpen()) {
        Log::Error("cannot write the PNG file: " + error, path);
        return false;
    }
    auto write = [](void* file, void* data, int size) {
        std::fwrite(data, 1, size_t(size), static_cast<std::FILE*>(file));
    };
    // Commit runs only when encoding succeeded.
    if (!stbi_write_png_to_func(write, out.File(), image.width, image.height, 4, image.rgba.data(),
                                image.width * 4) ||
        !out.Commit(error)) {
        Log::Error("cannot write the PNG file: " + (error.empty() ? "encoding failed" : error),
                   path);
        return false;
    }
    return true;
}

}  // namespace engine
