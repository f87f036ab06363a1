/*
 * Filters collider contacts down to the tagged player and turns them into one enter and a delayed
 * exit. The player stays recorded while the exit is pending, so stepping back in cancels that exit
 * and raises no second enter.
 */
#include "src/player/PlayerTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/player/Player.h"

Player* PlayerTrigger::StayingPlayer() const {
    return static_cast<Player*>(stayingPlayer_.Get());
}

Player* PlayerTrigger::PlayerOf(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    return g.CompareTag("Player") ? g.GetComponent<Player>() : nullptr;
}

void PlayerTrigger::Active(bool value) {
    Trigger::Active(value);
    CancelExit();
    stayingPlayer_.Reset();
}

void PlayerTrigger::OnDisable() {
    if (!HasPendingExit()) stayingPlayer_.Reset();
}

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
    Player* player = PlayerOf(other);
    if (!player) return;
    CancelExit();
    if (StayingPlayer() == player) return;
    // Stored before the event, so a listener that asks StayingPlayer already gets the new player.
    stayingPlayer_.Reset(player);
    OnEnter(*player);
}

void PlayerTrigger::OnTriggerExit(engine::Collider& other) {
    Player* player = PlayerOf(other);
    if (!player || StayingPlayer() != player) return;
    // The callback keeps its own reference to whoever left.
    engine::Ref<engine::Component> leaving = stayingPlayer_;
    ScheduleExit([this, leaving] {
        if (Player* p = static_cast<Player*>(leaving.Get())) OnExit(*p);
        if (stayingPlayer_ == leaving) stayingPlayer_.Reset();
    });
}
