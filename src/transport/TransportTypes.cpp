#include "src/transport/TransportTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/transport/ModelGUI.h"
#include "src/transport/ModelItem.h"
#include "src/transport/ModelTab.h"
#include "src/transport/Pet.h"
#include "src/transport/PetAgent.h"
#include "src/transport/PetAnimator.h"
#include "src/transport/PetGUI.h"
#include "src/transport/PetItem.h"
#include "src/transport/PetManager.h"
#include "src/transport/ShopGUI.h"

void RegisterTransportTypes() {
    using engine::RegisterComponent;
    RegisterComponent<PetAgent>("PetAgent")
        .Field("speed", &PetAgent::speed)
        .Field("acceleration", &PetAgent::acceleration)
        .Field("angularSpeed", &PetAgent::angularSpeed)
        .Field("stoppingDistance", &PetAgent::stoppingDistance)
        .Field("slowRadius", &PetAgent::slowRadius)
        .Field("groundLayers", &PetAgent::groundLayers);
    RegisterComponent<PetAnimator>("PetAnimator")
        .Field("idleTypeCount", &PetAnimator::idleTypeCount)
        .Field("lerpSpeed", &PetAnimator::lerpSpeed)
        .Field("animator", &PetAnimator::animator);
    RegisterComponent<Pet>("Pet")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("Caller", &Pet::Caller)
        .Field("stopRange", &Pet::stopRange)
        .Field("catchUpDistance", &Pet::catchUpDistance)
        .Field("followTarget", &Pet::followTarget)
        .Field("TimeDelayRotate", &Pet::TimeDelayRotate)
        .Field("environmentChecker", &Pet::environmentChecker);
    RegisterComponent<PetManager>("PetManager")
        .Field("petPrefab", &PetManager::petPrefab)
        .Field("petSpawn", &PetManager::petSpawn);
    RegisterDataItem<PetItem, PetData>("PetItem")
        .Field("watchText", &PetItem::watchText)
        .Field("usingGroup", &PetItem::usingGroup)
        .Field("watchButton", &PetItem::watchButton)
        .Field("useButton", &PetItem::useButton)
        .Field("buyButton", &PetItem::buyButton)
        .Field("priceText", &PetItem::priceText)
        .Field("priceImage", &PetItem::priceImage);
    RegisterListItem<PetItemList>("PetItemList");
    RegisterComponent<PetGUI>("PetGUI").Base<BasePopupGUI>().Field("pets", &PetGUI::pets);

    RegisterTab<ModelTab>("ModelTab");
    RegisterDataItem<ModelItem, ModelData>("ModelItem")
        .Field("lockGroup", &ModelItem::lockGroup)
        .Field("usingGroup", &ModelItem::usingGroup)
        .Field("useButton", &ModelItem::useButton)
        .Field("buyButton", &ModelItem::buyButton)
        .Field("priceText", &ModelItem::priceText)
        .Field("priceImage", &ModelItem::priceImage);
    RegisterListItem<ModelItemList>("ModelItemList");
    RegisterGroupGUI<ModelGUI>("ModelGUI").Field("listModel", &ModelGUI::listModel);
    RegisterGroupGUI<ShopGUI>("ShopGUI").Field("listModel", &ModelGUI::listModel);
}
