#pragma once

#include "engine/audio/Haptics.h"

namespace engine {
class Component;
}

namespace BrivoExtension::Common {

/// The short vibrations the game uses.
class Vibrator {
public:
    /// Plays a haptic pattern; `support` hosts timing where a backend needs it (may be null).
    static void Vibrate(engine::HapticType type, engine::Component* support);
    /// A soft impact, when the saved vibration setting allows it.
    static void SoftVibrate();

    /// The framework's vibration setting: saved integer "CAN_VIBRATE" (default 1), on only when 1.
    static bool CanVibrate();
    static void SetCanVibrate(bool on);
};

} // namespace BrivoExtension::Common
