#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Size of the drawable area in pixels: the window's, or the size a headless run pretends.
class Screen {
public:
    static int Width() { return size_.x; }
    static int Height() { return size_.y; }
    static glm::ivec2 Size() { return size_; }
    /// Set by the window on open and resize (and by tests and headless runs).
    static void SetSize(glm::ivec2 size) { size_ = glm::max(size, glm::ivec2(1)); }

private:
    static inline glm::ivec2 size_{1280, 720};
};

} // namespace engine
