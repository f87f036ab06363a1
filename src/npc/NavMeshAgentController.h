#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class NavMeshAgent;
}
class IBotAgent;

/// Sits beside a bot's navigation agent (the engine's, or an IBotAgent component) and drives it.
class NavMeshAgentController : public engine::Behaviour {
public:
    static constexpr float kKnockBackSpeed = 1000.0f;
    static constexpr float kKnockBackSeconds = 2.0f;

    NavMeshAgentController();
    ~NavMeshAgentController() override;

    /// The agent, found on first use; null when the object has none.
    IBotAgent* Agent();
    float OriginalAngularSpeed() const { return originalAngularSpeed; }

    bool IsMoving();
    void Active(bool on);
    /// Destination = where the bot stands.
    virtual void StopMove();
    void SetStopDistance(float d);
    /// Pushes the bot up to `range` away from `agent` (stopping one unit inside a mesh edge),
    /// then restores its speeds after 2 s of real time and calls `finish`. A push during a push
    /// restarts the 2 s; every finish given is called once when it ends.
    void KnockBack(engine::GameObject& agent, float range, std::function<void()> finish);

    void Awake() override;

protected:
    float originalAngularSpeed = 0.0f;

private:
    class EngineAgent;
    std::unique_ptr<EngineAgent> engineAgent_;
    IBotAgent* agent_ = nullptr;
    engine::Ref<engine::Component> agentOwner_;
    engine::TweenHandle knockBack_;
    std::vector<std::function<void()>> knockBackFinish_;
    float knockBackSpeed_ = 0.0f;
    bool knockingBack_ = false;
};
