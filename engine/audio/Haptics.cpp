/*
 * Turns a haptic request into a rumble on the game controllers already open, with strengths and
 * durations from a fixed table. Play notes the request in the current recorder first, so it is
 * recorded even when the controller subsystem was never started. Recorders chain through previous_
 * and each puts back the one it replaced, so they must be destroyed in reverse order of creation.
 */
#include "engine/audio/Haptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

HapticsRecorder* g_recorder = nullptr;

// Strengths of the low and high frequency motors, 0 to 0xFFFF, and the duration in milliseconds.
struct Pattern {
    Uint16 low;
    Uint16 high;
    Uint32 ms;
};

Pattern PatternOf(HapticType type) {
    switch (type) {
    case HapticType::Selection:
        return {0x0800, 0x2000, 15};
    case HapticType::Success:
        return {0x3000, 0x5000, 60};
    case HapticType::Warning:
        return {0x5000, 0x3000, 80};
    case HapticType::Failure:
        return {0x7000, 0x4000, 120};
    case HapticType::LightImpact:
        return {0x1800, 0x3000, 25};
    case HapticType::MediumImpact:
        return {0x4000, 0x5000, 35};
    case HapticType::HeavyImpact:
        return {0x9000, 0x7000, 50};
    case HapticType::RigidImpact:
        return {0x2000, 0x8000, 20};
    case HapticType::SoftImpact:
        return {0x3000, 0x1000, 40};
    }
    return {0, 0, 0};
}

} // namespace

void Haptics::Play(HapticType type) {
    if (g_recorder) g_recorder->played_.push_back(type);
    // Controllers are opened by the input module; without it there is nothing to rumble.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    Pattern p = PatternOf(type);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The loop index is a device index, while open controllers are looked up by instance id;
        // one that is not open gives null.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (pad) SDL_GameControllerRumble(pad, p.low, p.high, p.ms);
    }
}

HapticsRecorder::HapticsRecorder() : previous_(g_recorder) {
    g_recorder = this;
}

HapticsRecorder::~HapticsRecorder() {
    g_recorder = previous_;
}

int HapticsRecorder::Count(HapticType type) const {
    return static_cast<int>(std::count(played_.begin(), played_.end(), type));
}

} // namespace engine
