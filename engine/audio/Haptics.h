#pragma once
#include <vector>

namespace engine {

/// Haptic patterns the game can ask for.
enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

/// Short vibrations: rumble on every open game controller that supports it, nothing elsewhere.
class Haptics {
public:
    static void Play(HapticType type);
    static void SoftImpact() { Play(HapticType::SoftImpact); }
};

/// Collects every haptic request while alive (tests); requests still reach the controllers.
class HapticsRecorder {
public:
    HapticsRecorder();
    ~HapticsRecorder();
    HapticsRecorder(const HapticsRecorder&) = delete;
    HapticsRecorder& operator=(const HapticsRecorder&) = delete;

    const std::vector<HapticType>& Played() const { return played_; }
    int Count(HapticType type) const;

private:
    friend class Haptics;
    std::vector<HapticType> played_;
    HapticsRecorder* previous_ = nullptr;
};

} // namespace engine
