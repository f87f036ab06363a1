#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"

/// The main tuning record, held by the game manager.
struct AquariumConfigs {
    /// The map's background music.
    engine::AssetRef<engine::AudioClip> GameBGAudio;
    /// Extra bag places granted by the glass-tank bonus.
    int GlassTankBonusCapacity = 2;
    /// Static creatures in one unit: one deep-dive pick, one bonus pick, one buy-zone step.
    int BaseStaticMarinerUnit = 10;
    /// The diver's speed while a catch runs.
    float CatchMoveSpeed = 6.0f;
    float CollectFishUpMoveSpeed = 12.0f;
    float CollectFishDownMoveSpeed = 12.0f;
    float CollectFishHeight = 12.0f;
    float CollectFishJumpSpeed = 15.0f;
    float CollectFishDownSpeed = 15.0f;
};
