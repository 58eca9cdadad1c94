#pragma once
// PNG files for screenshots and tests (libpng).
#include <string>

#include "engine/render/Image.h"

namespace eng {

// Writes RGBA8 pixels; false with a one-line reason on failure.
bool WritePng(const std::string& path, const Image& image, std::string& error);
// Reads any PNG as RGBA8; false with a one-line reason on failure.
bool ReadPng(const std::string& path, Image& image, std::string& error);

}  // namespace eng
