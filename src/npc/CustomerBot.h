#pragma once

#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "src/npc/Bot.h"
#include "src/npc/CustomerAnimator.h"

#include <vector>

/// A bot with a body model drawn at random from `models` each time it is taken from the pool.
template <class T> class CustomerBot : public Bot<T> {
public:
    engine::Ref<engine::GameObject> modelParent;
    std::vector<engine::Ref<engine::GameObject>> models;
    engine::Ref<engine::GameObject> currentModel;
    engine::Ref<CustomerAnimator> AnimationController;

    CustomerAnimator* Animation() const { return AnimationController.Get(); }

    /// Replaces the body with a random one of `models`.
    virtual void ResetModel() {
        if (engine::GameObject* old = currentModel.Get()) this->GetWorld().Destroy(old);
        currentModel.Reset();
        AnimationController.Reset();
        if (models.empty()) return;
        engine::GameObject* tpl = models[static_cast<std::size_t>(engine::Random::Range(0, int(models.size())))].Get();
        if (!tpl) return;
        engine::GameObject* parent = modelParent ? modelParent.Get() : &this->gameObject();
        engine::GameObject* model = engine::Instantiate(*tpl, parent);
        if (!model) return;
        model->SetActive(true);
        currentModel.Reset(model);
        AnimationController.Reset(model->GetComponentInChildren<CustomerAnimator>(true));
    }
    /// A new body and the agent back on; each time the customer leaves the pool.
    virtual void ResetStates() {
        ResetModel();
        if (BotMover* m = this->GetMover()) m->Active(true);
    }

    void Update() override {
        Bot<T>::Update();
        if (CustomerAnimator* a = Animation())
            if (BotMover* m = this->GetMover()) a->SetMoveSpeed(m->SpeedPercent());
    }

protected:
    void OnStartMove() override {
        // An agent settling after a stop must not cut a watch short: it plays in place.
        if (CustomerAnimator* a = Animation(); a && !a->IsWatching()) a->ChangeAnimation(CustomerAnimState::Run);
    }
    void OnStopMove() override {
        if (CustomerAnimator* a = Animation()) a->ChangeAnimation(CustomerAnimState::Idle);
    }
};
