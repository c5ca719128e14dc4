/*
 * Checks that an image holds four bytes for each pixel, encodes it as a PNG in memory and hands
 * the finished bytes to the atomic file writer.
 */
#include "engine/base/files.h"
#include "engine/platform/window.h"

// Static, so that another folder's copy of the same single-file library cannot clash with this one at link time.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma clang diagnostic pop

#include <string>

namespace Engine {

bool SavePng(const FrameImage& image, const std::filesystem::path& file, std::string* error)
{
    // Widened before multiplying, so a large image cannot overflow int: 2 by 3 pixels gives 24
    // bytes. A negative size wraps here, but the next test refuses it before the encoder runs.
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        if (error != nullptr) {
            *error = "no image to write to " + file.string();
        }
        return false;
    }
    std::string bytes;
    // It captures nothing, so that it converts to the plain function pointer the encoder takes;
    // the string travels as the context.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        if (error != nullptr) {
            *error = "cannot encode the PNG for " + file.string();
        }
        return false;
    }
    return Files::WriteAtomic(file, bytes, error);
}

} // namespace Engine
