#pragma once

#include "engine/event/Event.h"
#include "src/player/triggers/Trigger.h"

class Player;

/// Reports the player (an object tagged "Player" carrying a Player) entering and, after the
/// grace time, leaving.
class PlayerTrigger : public Trigger {
public:
    engine::Event<Player&> OnEnter;
    engine::Event<Player&> OnExit;

    /// The player inside (still set during the grace time after it stepped out), or null.
    Player* StayingPlayer() const;

    /// Also forgets the staying player, without an exit event.
    void Active(bool value) override;

    /// Switched off with the player inside: its exit never reaches us, so it is forgotten
    /// (no exit event) and the next entry is a fresh enter. A pending exit still runs.
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static Player* PlayerOf(engine::Collider& other);

    engine::Ref<engine::Component> stayingPlayer_;
};
