/*
 * Registers the engine's tween, animation, UI and audio types and then the game's own core types,
 * all from one call.
 */
#include "src/core/TypeCatalog.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "src/core/CoreTypes.h"

namespace game {

void RegisterAllTypes() {
    engine::RegisterTweenTypes();
    engine::RegisterAnimTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    BrivoExtension::Common::RegisterCoreTypes();
}

} // namespace game
