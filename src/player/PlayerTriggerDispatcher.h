#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/player/IPlayerStayNotifier.h"

#include <cstdint>
#include <vector>

class IPlayerStayTrigger;
class Player;

/// Lives on the player's object: tells the enter/exit triggers of the objects the player walks
/// into and out of, and keeps the stay triggers it stands in, in the order they were entered,
/// for the player's paced stay notifications.
class PlayerTriggerDispatcher : public engine::Behaviour, public IPlayerStayNotifier {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    /// One stay notification to every registered trigger still live, in entry order; entries of
    /// destroyed, deactivated or recycled objects are dropped, disabled components skipped.
    void NotifyStayingTriggers() override;

    std::size_t StayingCount() const { return stayingTriggers_.size(); }

private:
    struct Staying {
        std::uint64_t objectId = 0;
        engine::Ref<engine::GameObject> object;
        std::uint32_t spawnGeneration = 0;
        engine::Ref<engine::Component> component;
        IPlayerStayTrigger* trigger = nullptr; // valid while `component` is alive
    };
    Player* FindPlayer();
    static bool IsGone(const Staying& s);

    engine::Ref<engine::Component> player_;
    std::vector<Staying> stayingTriggers_;
    std::vector<Staying> scratch_;
    bool notifying_ = false;
};
