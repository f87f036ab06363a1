#include "src/npc/NpcTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "src/aquarium/AquariumTypes.h"
#include "src/aquarium/MoneyProduct.h"
#include "src/npc/BotMover.h"
#include "src/npc/CustomerAnimator.h"
#include "src/npc/VisitorBot.h"

void RegisterNpcTypes() {
    using engine::RegisterComponent;
    RegisterAquariumTypes();
    RegisterComponent<NavMeshAgentController>("NavMeshAgentController");
    RegisterComponent<BotMover>("BotMover")
        .Base<NavMeshAgentController>()
        .Field("walkRadius", &BotMover::walkRadius)
        .Field("baseMovementSpeed", &BotMover::baseMovementSpeed)
        .Field("speedIncrease", &BotMover::speedIncrease)
        .Field("targetSpeed", &BotMover::targetSpeed);
    RegisterComponent<CustomerAnimator>("CustomerAnimator").Field("animator", &CustomerAnimator::animator);
    RegisterComponent<VisitorBot>("VisitorBot")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("Caller", &VisitorBot::Caller)
        .Field("stuckSeconds", &VisitorBot::stuckSeconds)
        .Field("modelParent", &VisitorBot::modelParent)
        .Field("models", &VisitorBot::models)
        .Field("moneyPrefab", &VisitorBot::moneyPrefab);
}
