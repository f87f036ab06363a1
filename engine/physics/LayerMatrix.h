#pragma once

#include "engine/assets/Json.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

/// Which of the 32 layers collide and overlap with which; always symmetric.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    /// Every layer with every layer (what a world starts with).
    static LayerMatrix All();

    bool Collides(int a, int b) const;
    void Set(int a, int b, bool collide);
    /// Layers that `layer` collides with, as a bit mask.
    std::uint32_t Mask(int layer) const;

    /// Reads {"8": [0, 11, 13], ...}: a listed layer collides only with the layers it lists, and a
    /// pair collides when neither side excludes the other. Unlisted layers list everything.
    /// On error leaves the matrix unchanged and describes the problem.
    bool Load(const Json& json, std::string* error = nullptr);

    bool operator==(const LayerMatrix&) const = default;

private:
    static LayerMatrix FromRows(const std::array<std::uint32_t, kLayers>& rows);
    std::array<std::uint32_t, kLayers> masks_{};
};

} // namespace engine
