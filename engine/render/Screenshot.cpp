/*
 * Writes images to disk as PNG and picks a timestamped file name, in local time, that does not
 * exist yet.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"

#include <stb_image_write.h>

#include <filesystem>

namespace engine {

bool SavePng(const Image& image, const std::string& path) {
    // The cast widens the product to size_t before it can overflow int; a 2x2 image needs 16
    // bytes.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < std::size_t(image.width) * image.height * 4) {
        Log::Error("screenshot: empty image");
        return false;
    }
    std::error_code ec;
    std::filesystem::path p(path);
    // A folder error goes into ec instead of throwing; the write below then fails and logs it.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

std::string NextScreenshotPath(const std::string& dir, std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path base = std::filesystem::path(dir) / (std::string("screenshot-") + stamp);
    std::string candidate = base.string() + ".png";
    // The name is only looked up, not reserved, so save before asking for another.
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = base.string() + "-" + std::to_string(n) + ".png";
    return candidate;
}

} // namespace engine
