#pragma once

#include "engine/anim/ParticleSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The effects every map uses, as plain settings: "Splash", "Smoke", "Coins", "Sparkles".
/// Content asks for one by name through a ParticleSystem's "preset".
class ParticlePresets {
public:
    static std::optional<engine::ParticleSettings> Find(std::string_view name);
    static std::vector<std::string> Names();
    /// Makes every effect here a preset the particle system knows by name.
    static void Register();

    static engine::ParticleSettings Splash();
    static engine::ParticleSettings Smoke();
    static engine::ParticleSettings Coins();
    static engine::ParticleSettings Sparkles();
};

} // namespace game
