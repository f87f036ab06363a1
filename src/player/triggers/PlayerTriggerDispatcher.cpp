/*
 * Forwards the player's trigger contacts to handler interfaces on the touched objects. Enter and
 * exit are passed on at once, while objects with a stay handler are kept in a list that
 * NotifyStayingTriggers walks whenever it is called. Entries can outlive their objects, so each is
 * checked before its handler is used.
 */
#include "src/player/triggers/PlayerTriggerDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "src/player/Player.h"
#include "src/player/triggers/IPlayerEnterTrigger.h"
#include "src/player/triggers/IPlayerExitTrigger.h"
#include "src/player/triggers/IPlayerStayTrigger.h"

#include <algorithm>

void PlayerTriggerDispatcher::Awake() {
    if (!FindPlayer()) engine::Log::Warningf("PlayerTriggerDispatcher on '{}' has no Player", gameObject().Name());
}

// Looks the player up again while none is held, so a Player added after Awake is still found.
Player* PlayerTriggerDispatcher::FindPlayer() {
    if (!player_) player_.Reset(GetComponent<Player>());
    return static_cast<Player*>(player_.Get());
}

void PlayerTriggerDispatcher::OnTriggerEnter(engine::Collider& other) {
    Player* player = FindPlayer();
    if (!player) return;
    engine::GameObject& g = other.gameObject();
    if (auto* enter = g.GetComponent<IPlayerEnterTrigger>()) enter->OnPlayerEnter(*player);
    // The enter handler may have switched the object off.
    if (!g.ActiveInHierarchy() || g.IsDestroying()) return;
    auto* stay = g.GetComponent<IPlayerStayTrigger>();
    if (!stay) return;
    const std::uint64_t id = g.InstanceId();
    // One entry per object, so an object that sends several enter events is not told twice per
    // round.
    if (std::any_of(stayingTriggers_.begin(), stayingTriggers_.end(), [id](const Staying& s) { return s.objectId == id; }))
        return;
    // The handler is stored as a raw interface pointer. The Component reference beside it shows
    // whether that pointer is still valid, and the spawn generation shows whether a pooled object
    // has been reused since it was entered.
    stayingTriggers_.push_back({id, &g, g.SpawnGeneration(), dynamic_cast<engine::Component*>(stay), stay});
}

void PlayerTriggerDispatcher::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    const std::uint64_t id = g.InstanceId();
    // The entry goes first, even without a player or with the object being destroyed, so no later
    // round tells an object that was left.
    std::erase_if(stayingTriggers_, [id](const Staying& s) { return s.objectId == id; });
    Player* player = FindPlayer();
    if (!player || g.IsDestroying()) return;
    if (auto* exit = g.GetComponent<IPlayerExitTrigger>()) exit->OnPlayerExit(*player);
}

void PlayerTriggerDispatcher::NotifyStayingTriggers() {
    Player* player = FindPlayer();
    if (!player) return;
    // The references are tested before they are used. An entry made at generation 4 fails once the
    // object is at generation 5, although the object itself is the same.
    auto live = [](const Staying& s) {
        engine::GameObject* g = s.object.Get();
        engine::Component* c = s.component.Get();
        return g && c && !g->IsDestroying() && g->SpawnGeneration() == s.spawnGeneration && c->IsActiveAndEnabled();
    };
    // A stay handler may recycle, destroy or enter other objects: work on a copy, re-check each.
    const std::vector<Staying> snapshot = stayingTriggers_;
    for (const Staying& s : snapshot) {
        // Checked right before each call because an earlier handler in this round may have ended
        // this entry. Objects entered during the round are not in the copy and wait for the next
        // one.
        if (!live(s)) continue;
        s.trigger->OnPlayerStay(*player);
    }
    // Prunes the real list after the loop, covering entries that were dead before the round and
    // those that its handlers ended.
    std::erase_if(stayingTriggers_, [&](const Staying& s) { return !live(s); });
}
