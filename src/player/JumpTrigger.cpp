#include "src/player/JumpTrigger.h"

#include "engine/physics/Collider.h"
#include "src/player/Player.h"

void JumpTrigger::OnTriggerExit(engine::Collider& other) {
    if (Player* player = other.GetComponentInParent<Player>()) player->Dive();
}
