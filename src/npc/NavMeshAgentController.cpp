/*
 * Gives a bot's movement code one way to drive its navigation agent, whichever kind it has. Calls
 * go through Agent(), which prefers an IBotAgent component and otherwise wraps the engine's agent
 * in EngineAgent. KnockBack changes the agent's speeds for the push and a delayed call puts them
 * back, using the angular speed Awake recorded and the speed saved at the first push.
 */
#include "src/npc/NavMeshAgentController.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/tween/Tween.h"
#include "src/npc/IBotAgent.h"

#include <utility>

/// The engine's crowd agent seen through IBotAgent.
class NavMeshAgentController::EngineAgent : public IBotAgent {
public:
    explicit EngineAgent(engine::NavMeshAgent& a) : agent_(&a) {}

    // The methods below test this for null: without an agent, getters return zero or false and
    // setters do nothing.
    engine::NavMeshAgent* A() const { return agent_.Get(); }
    engine::NavMeshWorld* Nav() const {
        engine::NavMeshAgent* a = A();
        return a ? a->GetWorld().GetSystem<engine::NavMeshWorld>() : nullptr;
    }
    bool IsActiveAndEnabled() const override { return A() && A()->IsActiveAndEnabled(); }
    void SetEnabled(bool on) override {
        if (A()) A()->SetEnabled(on);
    }
    bool SetDestination(const glm::vec3& target) override { return A() && A()->SetDestination(target); }
    glm::vec3 Velocity() const override { return A() ? A()->Velocity() : glm::vec3(0.0f); }
    float Speed() const override { return A() ? A()->Speed() : 0.0f; }
    void SetSpeed(float v) override {
        if (A()) A()->SetSpeed(v);
    }
    float Acceleration() const override { return A() ? A()->Acceleration() : 0.0f; }
    void SetAcceleration(float v) override {
        if (A()) A()->SetAcceleration(v);
    }
    float AngularSpeed() const override { return A() ? A()->AngularSpeed() : 0.0f; }
    void SetAngularSpeed(float v) override {
        if (A()) A()->SetAngularSpeed(v);
    }
    float StoppingDistance() const override { return A() ? A()->StoppingDistance() : 0.0f; }
    void SetStoppingDistance(float v) override {
        if (A()) A()->SetStoppingDistance(v);
    }
    bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& out) const override {
        engine::NavMeshWorld* nav = Nav();
        engine::NavMeshHit hit;
        if (!nav || !nav->SamplePosition(point, maxDistance, A()->AreaMask(), hit)) return false;
        out = hit.position;
        return true;
    }
    bool Raycast(const glm::vec3& from, const glm::vec3& to, glm::vec3& hit) const override {
        engine::NavMeshWorld* nav = Nav();
        engine::NavMeshHit h;
        if (!nav || !nav->Raycast(from, to, engine::NavArea::AllAreas, h) || !h.hit) return false;
        hit = h.position;
        return true;
    }

private:
    engine::Ref<engine::NavMeshAgent> agent_;
};

// Defined here, where EngineAgent is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
NavMeshAgentController::NavMeshAgentController() = default;
NavMeshAgentController::~NavMeshAgentController() = default;

void NavMeshAgentController::Awake() {
    if (IBotAgent* a = Agent()) originalAngularSpeed = a->AngularSpeed();
}

IBotAgent* NavMeshAgentController::Agent() {
    // The cached pointer counts only while its owner is known: the wrapper belongs to this object,
    // but another component's agent may go away, and then the search runs again.
    if (agent_ && (engineAgent_ || agentOwner_)) return agent_;
    agent_ = nullptr;
    if (auto* own = GetComponent<IBotAgent>()) {
        agent_ = own;
        agentOwner_.Reset(dynamic_cast<engine::Component*>(own));
    } else if (auto* nav = GetComponent<engine::NavMeshAgent>()) {
        engineAgent_ = std::make_unique<EngineAgent>(*nav);
        agent_ = engineAgent_.get();
    }
    return agent_;
}

bool NavMeshAgentController::IsMoving() {
    IBotAgent* a = Agent();
    if (!a) return false;
    const glm::vec3 v = a->Velocity();
    // Squared length against 0.01, so speeds up to 0.1 count as standing still.
    return glm::dot(v, v) > 0.01f;
}

void NavMeshAgentController::Active(bool on) {
    if (IBotAgent* a = Agent()) a->SetEnabled(on);
}

void NavMeshAgentController::StopMove() {
    if (IBotAgent* a = Agent(); a && a->IsActiveAndEnabled()) a->SetDestination(transform().Position());
}

void NavMeshAgentController::SetStopDistance(float d) {
    if (IBotAgent* a = Agent()) a->SetStoppingDistance(d);
}

void NavMeshAgentController::KnockBack(engine::GameObject& agent, float range, std::function<void()> finish) {
    IBotAgent* a = Agent();
    if (!a) return;
    const glm::vec3 from = transform().Position();
    glm::vec3 direction = from - agent.transform().Position();
    const float len = glm::length(direction);
    // Two objects on the same spot give no direction; the zero vector avoids dividing by zero and
    // leaves the target where the bot stands.
    direction = len > 1e-5f ? direction / len : glm::vec3(0.0f);
    glm::vec3 target = from + direction * range;
    glm::vec3 edge;
    if (a->Raycast(from, target, edge)) {
        const glm::vec3 back = from - edge;
        const float backLen = glm::length(back);
        // With the bot at x = 0, the pusher at x = -2 and range 5 the target is x = 5; an edge at
        // x = 3 brings it back to x = 2.
        target = edge + (backLen > 1e-5f ? back / backLen : glm::vec3(0.0f));
    }
    if (a->IsActiveAndEnabled()) a->SetDestination(target);
    // A second knock-back during the first keeps the speed from before the first.
    if (!knockingBack_) knockBackSpeed_ = a->Speed();
    knockingBack_ = true;
    a->SetSpeed(kKnockBackSpeed);
    a->SetAngularSpeed(0.0f);
    if (finish) knockBackFinish_.push_back(std::move(finish));
    // Drops the pending restore, so the time starts afresh; finishes already queued wait for the
    // new call.
    knockBack_.Kill();
    engine::Ref<NavMeshAgentController> self(this);
    knockBack_ = engine::Tween::DelayedCall(
        kKnockBackSeconds,
        [self] {
            NavMeshAgentController* c = self.Get();
            if (!c) return;
            c->knockingBack_ = false;
            if (IBotAgent* ag = c->Agent()) {
                ag->SetSpeed(c->knockBackSpeed_);
                ag->SetAngularSpeed(c->originalAngularSpeed);
            }
            // The list is emptied first: a finish that calls KnockBack adds to a fresh list, not
            // the one being walked.
            for (auto& f : std::exchange(c->knockBackFinish_, {}))
                f();
        },
        true);
}
