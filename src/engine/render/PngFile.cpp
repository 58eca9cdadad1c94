/*
 * Moves whole images between PNG files and RGBA8 memory through libpng's simplified png_image
 * calls, which report failure by return value and leave the reason in the struct's message.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>

namespace eng {

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    if (image.Empty()) {
        error = "cannot write an empty image to " + path;
        return false;
    }
    png_image png;
    // libpng needs the struct's opaque pointer null before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.Width());
    png.height = png_uint_32(image.Height());
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.Bytes(), image.Pitch(), nullptr)) {
        error = "cannot write " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    png_image_free(&png);
    return true;
}

bool ReadPng(const std::string& path, Image& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = "cannot read " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    // The header read above gave the size, and the pixels need that room before decoding.
    image.Resize(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, image.Bytes(), image.Pitch(), nullptr)) {
        error = "cannot decode " + path + ": " + png.message;
        png_image_free(&png);
        // A failed decode may leave partial rows, so the image is emptied; a failure to open
        // leaves it untouched.
        image.Resize(0, 0);
        return false;
    }
    return true;
}

}  // namespace eng
