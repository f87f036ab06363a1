#include "src/player/PlayerTriggerDispatcher.h"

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

Player* PlayerTriggerDispatcher::FindPlayer() {
    if (!player_) player_.Reset(GetComponent<Player>());
    return static_cast<Player*>(player_.Get());
}

bool PlayerTriggerDispatcher::IsGone(const Staying& s) {
    const engine::GameObject* g = s.object.Get();
    return !g || !s.component || g->IsDestroying() || !g->ActiveInHierarchy() ||
           g->SpawnGeneration() != s.spawnGeneration;
}

void PlayerTriggerDispatcher::OnTriggerEnter(engine::Collider& other) {
    Player* player = FindPlayer();
    engine::GameObject& g = other.gameObject();
    if (!player || g.IsDestroying() || !g.ActiveInHierarchy()) return;
    if (auto* enter = g.GetComponent<IPlayerEnterTrigger>()) enter->OnPlayerEnter(*player);
    // The enter handler may have switched the object off.
    if (g.IsDestroying() || !g.ActiveInHierarchy()) return;
    auto* stay = g.GetComponent<IPlayerStayTrigger>();
    if (!stay) return;
    const std::uint64_t id = g.InstanceId();
    // An entry left from an earlier spawn of a pooled object is replaced, not kept.
    std::erase_if(stayingTriggers_, [id](const Staying& s) { return s.objectId == id && IsGone(s); });
    if (std::any_of(stayingTriggers_.begin(), stayingTriggers_.end(),
                    [id](const Staying& s) { return s.objectId == id; }))
        return;
    stayingTriggers_.push_back({id, &g, g.SpawnGeneration(), dynamic_cast<engine::Component*>(stay), stay});
}

void PlayerTriggerDispatcher::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    const std::uint64_t id = g.InstanceId();
    std::erase_if(stayingTriggers_, [id](const Staying& s) { return s.objectId == id; });
    Player* player = FindPlayer();
    if (!player || g.IsDestroying()) return;
    if (auto* exit = g.GetComponent<IPlayerExitTrigger>()) exit->OnPlayerExit(*player);
}

void PlayerTriggerDispatcher::NotifyStayingTriggers() {
    Player* player = FindPlayer();
    if (!player || notifying_) return;
    notifying_ = true;
    // A stay handler may recycle, destroy, switch off or enter other objects: work on a copy and
    // check each entry again just before telling it.
    scratch_ = stayingTriggers_;
    for (const Staying& s : scratch_) {
        if (IsGone(s) || !s.component->IsActiveAndEnabled()) continue;
        s.trigger->OnPlayerStay(*player);
    }
    scratch_.clear();
    notifying_ = false;
    // Gone objects never come back under the same spawn; a merely disabled component is kept
    // and told again once enabled.
    std::erase_if(stayingTriggers_, IsGone);
}
