/*
 * Runs one dive at a time as a small state machine. Dive locks movement, switches the catch volume
 * off, slides the player over the creature and starts the animation. Animation events then call
 * DeepDivePick, which collects the creature, and FinishDeepDive, which restores control. A delayed
 * call set in Dive finishes the dive if the end event does not arrive, so pick and finish must
 * each tolerate being called late or twice.
 */
#include "src/player/dive/DeepDive.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "src/core/AnimationEventTrigger.h"
#include "src/core/PoolObjects.h"
#include "src/game/GameManager.h"
#include "src/marine/StaticMariner.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/IPlayerVehicles.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/PlayerBags.h"
#include "src/player/catch/FishCatcher.h"

#include <algorithm>

using BrivoExtension::Animation::AnimationEventTrigger;

DeepDive* DeepDive::Of(const engine::GameObject& player) {
    return player.GetComponent<DeepDive>();
}

void DeepDive::Awake() {
    owner_.Reset(GetComponent<Player>());
    events_.Reset(GetComponentInChildren<AnimationEventTrigger>(true));
    if (AnimationEventTrigger* e = events_.Get()) {
        // The ids are kept because OnDestroy needs them to unregister these callbacks, which
        // capture this object.
        pickId_ = e->RegisterEvent(PICK_EVENT, [this] { DeepDivePick(); });
        endId_ = e->RegisterEvent(END_EVENT, [this] { FinishDeepDive(); });
    }
}

void DeepDive::OnDestroy() {
    watchdog_.Kill();
    if (AnimationEventTrigger* e = events_.Get()) {
        e->UnregisterEvent(PICK_EVENT, pickId_);
        e->UnregisterEvent(END_EVENT, endId_);
    }
}

// The player's flag decides when there is a Player; the local one serves only objects without one.
// Dive and FinishDeepDive therefore set both.
bool DeepDive::IsDeepDiving() const {
    const Player* p = Owner();
    return p ? p->isDeepDiving : diving_;
}

float DeepDive::ClipLength() const {
    const Player* p = Owner();
    const FishermanAnimator* fa = p ? p->AnimationController() : nullptr;
    const engine::Animator* a = fa ? fa->animator.Get() : nullptr;
    if (!a) a = GetComponentInChildren<engine::Animator>(true);
    const engine::AnimatorController* c = a ? a->Controller() : nullptr;
    float length = 0.0f;
    if (c)
        for (const engine::AnimationClip& clip : c->clips)
            if (std::any_of(clip.events.begin(), clip.events.end(), [](const auto& e) { return e.name == END_EVENT; }))
                length = std::max(length, clip.CycleLength() / std::max(0.01f, clip.speed));
    return length > 0.0f ? length : diveClipLength;
}

float DeepDive::WatchdogSeconds() const {
    return ClipLength() + kWatchdogSlack;
}

void DeepDive::Splash() {
    Player* p = Owner();
    auto* pools = BrivoExtension::Common::PoolObjects::Ins();
    if (!p || !pools || !p->waterSplash) return;
    if (auto* fx =
            pools->SpawnObject(p->waterSplash.Get(), transform().Position() + glm::vec3(0.0f, 1.2f, 0.0f), nullptr))
        fx->transform().SetLocalScale(glm::vec3(1.2f));
}

void DeepDive::Dive(StaticMariner* seaObject) {
    // A second dive is refused while one runs, since it would overwrite the creature still waiting
    // to be picked.
    if (!seaObject || IsDeepDiving()) return;
    Player* p = Owner();
    if (p)
        if (PlayerMover* m = p->Mover()) m->CanMove = false;
    Splash();
    if (p)
        if (FishCatcher* c = p->Catcher()) c->Active(false);
    engine::Transform& t = transform();
    const glm::vec3 to = seaObject->transform().Position();
    // The x and z slides run side by side. Each rereads the current position and changes only its
    // own axis, so neither undoes the other and the height is left alone.
    engine::Tween::To([&t] { return t.Position().x; },
                      [&t](float x) {
                          glm::vec3 v = t.Position();
                          t.SetPosition({x, v.y, v.z});
                      },
                      to.x, kSlideTime)
        .SetTarget(&gameObject());
    engine::Tween::To([&t] { return t.Position().z; },
                      [&t](float z) {
                          glm::vec3 v = t.Position();
                          t.SetPosition({v.x, v.y, z});
                      },
                      to.z, kSlideTime)
        .SetTarget(&gameObject());
    t.SetRotation(seaObject->transform().Rotation());
    if (p)
        if (FishermanAnimator* a = p->AnimationController()) a->DeepDive();
    collectingMariner.Reset(seaObject);
    diving_ = true;
    if (p) p->isDeepDiving = true;
    // The end event may never come (clip cut short, model hidden): the dive must end anyway.
    watchdog_.Kill();
    // Captures a Ref instead of this, so the delayed call can tell whether the component still
    // exists.
    engine::Ref<DeepDive> self(this);
    watchdog_ = engine::Tween::DelayedCall(WatchdogSeconds(), [self] {
        if (DeepDive* d = self.Get(); d && d->IsDeepDiving()) {
            engine::Log::Warning("Deep dive ended without its end event");
            d->FinishDeepDive();
        }
    });
}

void DeepDive::DeepDivePick() {
    StaticMariner* m = collectingMariner.Get();
    // Cleared before anything else, so a repeated pick event finds no creature and cannot collect
    // it twice. It also tells FinishDeepDive that the pick has happened.
    collectingMariner.Reset();
    if (!m || !m->gameObject().ActiveInHierarchy()) return;
    // Without data nothing is reported or collected, but the creature is still marked as caught
    // below.
    std::shared_ptr<MarinerData> data = m->DataPtr();
    if (data) {
        OnDivePickMariner(*data);
        const GameManager* gm = GameManager::Ins();
        // The amount added comes from the configs, with the default configs standing in when there
        // is no GameManager.
        const int unit = gm ? gm->Configs().BaseStaticMarinerUnit : AquariumConfigs{}.BaseStaticMarinerUnit;
        if (PlayerBags* bags = PlayerBags::Of(gameObject())) bags->Collect(data, unit);
    }
    m->BeCatched();
}

void DeepDive::FinishDeepDive() {
    // Both the end event and the watchdog lead here; whichever comes second finds no dive running
    // and changes nothing.
    if (!IsDeepDiving()) return;
    watchdog_.Kill();
    Player* p = Owner();
    if (p)
        if (PlayerMover* m = p->Mover()) m->CanMove = true;
    Splash();
    // The volume returns only if the main bag has room, keeping the rule FisherManCatch applies. A
    // bag filled by now leaves it off.
    if (p)
        if (FishCatcher* c = p->Catcher(); c && p->MainBagData() && p->MainBagData()->CanGet()) c->Active(true);
    diving_ = false;
    // Both flags are cleared before the rider's pose is restored, so the vehicle change below
    // happens outside the dive.
    if (p) p->isDeepDiving = false;
    // Vehicle changes during the dive left the rider's pose alone.
    if (p)
        if (IPlayerVehicles* v = p->Vehicles(); v && v->GetUsingVehicle())
            if (FishermanAnimator* a = p->AnimationController())
                a->ChangeVehicle(v->RiddenVehicleType(), v->GetUsingVehicle()->AnimationID);
    // Ended before the pick: the creature goes back into play to be dived for again.
    if (StaticMariner* m = collectingMariner.Get()) {
        collectingMariner.Reset();
        if (m->gameObject().ActiveInHierarchy()) m->Active(m->Data() && m->Data()->CanCatch());
    }
}
