/*
 * Runs the registration function of each engine module and then of each game folder, so one call
 * makes their types known before content is loaded. It keeps no state and has no guard of its own:
 * a second call runs every registration again and relies on each of them to accept that. A new
 * module has to be added to this list, or its types stay unregistered.
 */
#include "app/TypeCatalog.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "src/aquarium/AquariumTypes.h"
#include "src/art/ArtTypes.h"
#include "src/audio/AudioManagerTypes.h"
#include "src/core/CoreTypes.h"
#include "src/data/DataTypes.h"
#include "src/game/GameTypes.h"
#include "src/marine/MarineTypes.h"
#include "src/minigame/MinigameTypes.h"
#include "src/npc/NpcTypes.h"
#include "src/player/PlayerTypes.h"
#include "src/player/triggers/TriggerTypes.h"
#include "src/progress/ProgressTypes.h"
#include "src/progress/buy/BuyTypes.h"
#include "src/progress/upgrade/UpgradeTypes.h"
#include "src/rewards/RewardsTypes.h"
#include "src/services/ServiceTypes.h"
#include "src/transport/TransportTypes.h"
#include "src/tutorial/TutorialTypes.h"
#include "src/ui/GuiTypes.h"
#include "src/ui/play/PlayUiTypes.h"

namespace game {

void RegisterAllTypes() {
    // Engine modules come before the game folders, in keeping with the lowest-first order used
    // below.
    engine::RegisterTweenTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    // Every game folder, lowest first, as src/README.md orders them.
    BrivoExtension::Common::RegisterCoreTypes();
    RegisterDataTypes();
    RegisterArtTypes();
    RegisterAudioManagerTypes();
    RegisterServiceTypes();
    RegisterGuiTypes();
    RegisterGameTypes();
    RegisterMinigameTypes();
    RegisterProgressTypes();
    RegisterTriggerTypes();
    RegisterMarineTypes();
    RegisterPlayerTypes();
    RegisterAquariumTypes();
    RegisterPlayUiTypes();
    RegisterNpcTypes();
    RegisterBuyTypes();
    RegisterTutorialTypes();
    RegisterUpgradeTypes();
    RegisterTransportTypes();
    RegisterRewardsTypes();
}

} // namespace game
