#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/event/Subscription.h"
#include "src/core/Caller.h"
#include "src/core/RecylableObject.h"
#include "src/core/StateMachine.h"
#include "src/npc/BotMover.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

/// Base of every non-player character: a pooled object walking with a BotMover, whose
/// behaviour is a state machine of T (the concrete bot) ticked from the bot's own frame and
/// physics ticks, the logic only every tenth frame. A bot that makes no progress toward its
/// target for `stuckSeconds` is given up on (OnStuck).
template <class T> class Bot : public BrivoExtension::Common::RecylableObject {
public:
    static constexpr int kLogicInterval = 10;
    /// Less than this much closer or farther counts as no progress.
    static constexpr float kProgressStep = 0.5f;

    engine::Ref<BotMover> Mover;
    BrivoExtension::Common::RandomDelayCaller Caller;
    glm::vec3 targetMove{0.0f};
    std::unique_ptr<BrivoExtension::Common::StateMachine<T>> stateMachine;
    int updateNum = 0;
    float stuckSeconds = 25.0f;

    BotMover* GetMover() const { return Mover.Get(); }
    BrivoExtension::Common::StateMachine<T>* Machine() const { return stateMachine.get(); }

    bool IsReachedTarget() {
        const glm::vec3 d = transform().Position() - targetMove;
        BotMover* m = Mover.Get();
        return glm::dot(d, d) < (m ? m->GetInteractableRange() : 1.0f);
    }
    /// The delay is consumed even when the target is not reached.
    bool CanInteraction() { return Caller.Call() && IsReachedTarget(); }
    /// Walks there; `targetMove` becomes the mesh point actually walked to. False when no
    /// mesh point is near (the target is still recorded, as it is for a switched-off agent).
    bool SetDestination(const glm::vec3& position) {
        targetMove = position;
        ResetProgress();
        BotMover* m = Mover.Get();
        glm::vec3 reached;
        if (!m || !m->SetDestination(position, &reached)) return false;
        targetMove = reached;
        return true;
    }
    /// One smoothing step toward facing `target`, level with the ground.
    void LookTo(const engine::GameObject& target) {
        glm::quat look;
        if (LookRotation(target, look)) Rotate(look);
    }
    /// One smoothing step of a normalised linear blend toward `target`.
    void Rotate(const glm::quat& target) {
        const glm::quat from = transform().Rotation();
        glm::quat to = target;
        if (glm::dot(from, to) < 0.0f) to = -to;
        const float t = std::clamp(engine::Time::DeltaTime() * 10.0f, 0.0f, 1.0f);
        transform().SetRotation(glm::normalize(from * (1.0f - t) + to * t));
    }
    bool IsSameRotation(const glm::quat& target) const { return AngleTo(target) < 2.0f; }
    bool IsLookingTo(const engine::GameObject& target) const {
        glm::quat look;
        return LookRotation(target, look) && IsSameRotation(look);
    }
    /// Degrees between the bot's rotation and `target`.
    float AngleTo(const glm::quat& target) const {
        const float dot = std::fabs(glm::dot(transform().Rotation(), target));
        if (dot > 0.999999f) return 0.0f;
        return glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
    }

    void Awake() override {
        GetNeccessaryComponents();
        RegisterEvents();
        Init();
    }
    void Update() override {
        if (++updateNum > kLogicInterval - 1) {
            updateNum = 0;
            if (stateMachine) stateMachine->CurrentState->HandleLogic();
        }
        if (stateMachine) stateMachine->CurrentState->FrameUpdate();
        WatchProgress();
    }
    void FixedUpdate() override {
        if (stateMachine) stateMachine->CurrentState->PhysicsUpdate();
    }

protected:
    virtual void GetNeccessaryComponents() { Mover.Reset(GetComponent<BotMover>()); }
    virtual void RegisterEvents() {
        BotMover* m = Mover.Get();
        if (!m) return;
        onStop_ = m->OnStopMove.Subscribe([this] { OnStopMove(); });
        onStart_ = m->OnStartMove.Subscribe([this] { OnStartMove(); });
    }
    virtual void Init() { targetMove = transform().Position(); }
    virtual void OnStopMove() {}
    virtual void OnStartMove() {}
    /// No progress for stuckSeconds: logged and back to the pool.
    virtual void OnStuck() {
        engine::Log::Warningf("{}: stuck {:.1f} from its target; recycled", gameObject().Path(),
                              glm::length(transform().Position() - targetMove));
        Recyle();
    }
    void ResetProgress() {
        progressAt_ = engine::Time::GameTime();
        progressPos_ = transform().Position();
        progressDistance_ = glm::length(progressPos_ - targetMove);
    }

private:
    bool LookRotation(const engine::GameObject& target, glm::quat& out) const {
        glm::vec3 d = target.transform().Position() - transform().Position();
        d.y = 0.0f;
        const float len = glm::length(d);
        if (len < 1e-5f) return false;
        d /= len;
        // Forward is +z; yaw only, so a target above or below never tips the bot.
        out = glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0));
        return true;
    }
    void WatchProgress() {
        if (!IsAvailable() || IsReachedTarget()) {
            ResetProgress();
            return;
        }
        const glm::vec3 here = transform().Position();
        const float distance = glm::length(here - targetMove);
        if (glm::length(here - progressPos_) > kProgressStep || distance < progressDistance_ - kProgressStep) {
            ResetProgress();
            return;
        }
        if (engine::Time::GameTime() - progressAt_ > stuckSeconds) {
            ResetProgress();
            OnStuck();
        }
    }

    engine::Subscription onStop_, onStart_;
    double progressAt_ = 0.0;
    glm::vec3 progressPos_{0.0f};
    float progressDistance_ = 0.0f;
};
