#pragma once

#include "engine/anim/ParticleSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The effects every map uses, as plain settings: "Splash", "Smoke", "Coins", "Sparkles".
class ParticlePresets {
public:
    static std::optional<ParticleSettings> Find(std::string_view name);
    static std::vector<std::string> Names();

    static ParticleSettings Splash();
    static ParticleSettings Smoke();
    static ParticleSettings Coins();
    static ParticleSettings Sparkles();
};

} // namespace engine
