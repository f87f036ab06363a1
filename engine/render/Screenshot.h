#pragma once

#include "engine/render/Image.h"

#include <ctime>
#include <string>

namespace engine {

/// Writes an RGBA image as PNG, creating missing folders; false (logged) on failure.
bool SavePng(const Image& image, const std::string& path);
/// "<dir>/screenshot-YYYYMMDD-HHMMSS.png", with "-2", "-3"... when that name is taken.
std::string NextScreenshotPath(const std::string& dir, std::time_t when);

} // namespace engine
