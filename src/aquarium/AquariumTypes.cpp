#include "src/aquarium/AquariumTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/aquarium/ActionBubbleFP.h"
#include "src/aquarium/AquariumModel.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/FishTankModel.h"
#include "src/aquarium/TankCountFP.h"
#include "src/aquarium/TankManager.h"
#include "src/data/ListModelData.h"
#include "src/data/TankManagerConfigs.h"
#include "src/marine/MarineTypes.h"
#include "src/progress/ProgressTypes.h"
#include "src/ui/follow/FollowTypes.h"

void RegisterAquariumTypes() {
    using engine::RegisterComponent;
    RegisterProgressTypes();
    RegisterMarineTypes();
    game::RegisterFollowTypes();

    RegisterComponent<FishTank>("FishTank")
        .Base<LockedFeature>()
        .Field("fishData", &FishTank::fishData)
        .Field("breakOffObjects", &FishTank::breakOffObjects)
        .Field("spawnFishPoint", &FishTank::spawnFishPoint)
        .Field("repairFx", &FishTank::repairFx)
        .Field("cameraFT", &FishTank::cameraFT)
        .Field("upLevel", &FishTank::upLevel)
        .Field("infinityCapacity", &FishTank::infinityCapacity)
        .Field("PipeLevel", &FishTank::PipeLevel);
    RegisterComponent<TankManager>("TankManager")
        .Field("tanks", &TankManager::tanks)
        .Field("config", &TankManager::config);
    RegisterComponent<FishTankModel>("FishTankModel")
        .Field("obstacles", &FishTankModel::obstacles)
        .Field("normalModel", &FishTankModel::normalModel)
        .Field("brokenModel", &FishTankModel::brokenModel);
    RegisterComponent<AquariumModel>("AquariumModel")
        .Field("modelData", &AquariumModel::modelData)
        .Field("modelParent", &AquariumModel::modelParent)
        .Field("autoInit", &AquariumModel::autoInit);
    RegisterComponent<TankCountFUI>("TankCountFUI")
        .Base<TransformFollowerUI>()
        .Field("avatarImage", &TankCountFUI::avatarImage)
        .Field("quantityText", &TankCountFUI::quantityText)
        .Field("warningColor", &TankCountFUI::warningColor);
    RegisterComponent<TankCountFP>("TankCountFP").Base<BaseFollowPoint>();
    RegisterComponent<ActionBubbleFUI>("ActionBubbleFUI")
        .Base<TransformFollowerUI>()
        .Field("actionIconImage", &ActionBubbleFUI::actionIconImage)
        .Field("mainButton", &ActionBubbleFUI::mainButton);
    RegisterComponent<ActionBubbleFP>("ActionBubbleFP").Base<BaseFollowPoint>();
}
