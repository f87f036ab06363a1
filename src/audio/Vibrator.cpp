/*
 * Passes haptic patterns to the engine and keeps the on/off choice in the preference store.
 * SoftVibrate checks that choice first; Vibrate itself does not, so callers of Vibrate decide for
 * themselves.
 */
#include "src/audio/Vibrator.h"

#include "engine/prefs/PreferenceStore.h"
#include "src/core/BrivoExtensionsManager.h"

namespace BrivoExtension::Common {

void Vibrator::Vibrate(engine::HapticType type, engine::Component*) {
    engine::Haptics::Play(type);
}

void Vibrator::SoftVibrate() {
    if (!CanVibrate()) return;
    Vibrate(engine::HapticType::SoftImpact, BrivoExtensionsManager::Instance());
}

bool Vibrator::CanVibrate() {
    return engine::Prefs().GetInt("CAN_VIBRATE", 1) == 1;
}

void Vibrator::SetCanVibrate(bool on) {
    engine::Prefs().SetInt("CAN_VIBRATE", on ? 1 : 0);
}

} // namespace BrivoExtension::Common
