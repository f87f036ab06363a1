/*
 * Runs the body of a diving worker: its parts, movement medium, bag and the searches for tanks and
 * fish that its states call. Unlocking starts the state machine after a short delay. From then on
 * the states decide what to do, while sea and ground events from the environment checker switch
 * speed, swim set and animation and end a jump. Movement is shared between the navigation agent
 * and the jumper, so one is turned off while the other carries the worker. Catches are kept twice,
 * as counts in MainBagData and as objects in Bag.
 */
#include "src/npc/WorkerBot.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "src/aquarium/FishTank.h"
#include "src/core/PoolObjects.h"
#include "src/data/GameAnalytics.h"
#include "src/data/MarinerData.h"
#include "src/game/AquariumManager.h"
#include "src/marine/Fish.h"
#include "src/marine/FishManager.h"
#include "src/npc/IBotAgent.h"
#include "src/npc/WorkerManager.h"
#include "src/npc/WorkerStates.h"
#include "src/player/CharacterJumper.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"
#include "src/player/SwimSet.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/FishBag.h"
#include "src/progress/LockedFeature.h"

#include <limits>

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

// Parts already assigned are kept; the rest are looked up among the children, apart from the lock,
// which must sit on this same object. Without a lock nothing subscribes StartWork, and the worker
// never begins.
void WorkerBot::GetNeccessaryComponents() {
    Bot::GetNeccessaryComponents();
    if (!environmentChecker) environmentChecker.Reset(GetComponentInChildren<EnvirontmentChecker>());
    if (!jumper) jumper.Reset(GetComponentInChildren<CharacterJumper>());
    if (!swimSet) swimSet.Reset(GetComponentInChildren<SwimSet>());
    if (!Bag) Bag.Reset(GetComponentInChildren<FishBag>());
    if (!animator) animator.Reset(GetComponentInChildren<FishermanAnimator>());
    if (!locked) locked.Reset(GetComponent<LockedFeature>());
    if (LockedFeature* l = locked.Get()) {
        subs_.push_back(l->OnUnlock.Subscribe([this] {
            GameAnalytics::LogEvent("use_worker", {{"name", gameObject().Name()}});
        }));
        subs_.push_back(l->OnSetUnlockState.Subscribe([this] { StartWork(); }));
    }
}

void WorkerBot::RegisterEvents() {
    Bot::RegisterEvents();
    EnvirontmentChecker* c = environmentChecker.Get();
    if (!c) return;
    subs_.push_back(c->OnEnterSea.Subscribe([this] { EnterSea(); }));
    subs_.push_back(c->OnExitSea.Subscribe([this] { ExitSea(); }));
    subs_.push_back(c->OnEnterGround.Subscribe([this] { StopJump(); }));
}

// The state machine is created here but left without a state; StartWork gives it the first one.
void WorkerBot::Init() {
    Bot::Init();
    stateMachine = std::make_unique<BrivoExtension::Common::StateMachine<WorkerBot>>(this);
    if (SwimSet* s = swimSet.Get()) {
        s->SetUpgradeLevel(0);
        s->Active(false);
    }
    MainBagData = std::make_shared<BagData>(false);
    MainBagData->SetCapacity(kBagCapacity);
}

void WorkerBot::Start() {
    if (BotMover* m = Mover.Get()) m->SetBaseSpeed(groundMoveSpeed);
}

// Dropping the target makes PopFishState::HandleLogic call FindTank on its next tick, which draws
// a new direction around a tank. In other states a stuck worker is left as it is.
void WorkerBot::OnStuck() {
    if (auto* pop = dynamic_cast<PopFishState*>(Machine() ? Machine()->CurrentState : nullptr))
        pop->targetFishTank.Reset(nullptr);
}

void WorkerBot::Update() {
    Bot::Update();
    // The animator gets half the mover's value, so a SpeedPercent of 1 arrives as 0.5.
    if (FishermanAnimator* a = animator.Get(); a && Mover) a->SetMoveSpeed(Mover->SpeedPercent() * 0.5f);
}

void WorkerBot::StartWork() {
    // The set-up runs for the locked state too, and again after the purchase: work starts once.
    if (startScheduled_ || !locked || !locked->IsUnlocked()) return;
    startScheduled_ = true;
    // The agent must be on before WorkerIdleState::Enter asks for a walk to the rest point.
    if (IBotAgent* a = Mover ? Mover->Agent() : nullptr) a->SetEnabled(true);
    // The delayed call holds a Ref instead of a bare this, so a worker destroyed during the delay
    // is noticed and skipped.
    engine::Ref<WorkerBot> self(this);
    auto begin = [self] {
        WorkerBot* w = self.Get();
        if (!w || w->working_) return;
        w->working_ = true;
        w->stateMachine->ChangeState<WorkerIdleState>();
    };
    // If the routine cannot be started, work begins at once; otherwise startScheduled_ would block
    // later attempts and the worker would stay idle for good.
    if (!StartRoutine(engine::DelayThen(kStartDelay, begin)).Valid()) begin();
}

// The jump is ended first, which gives movement back to the agent before the swim speed is set. A
// worker that walks in without jumping gets no splash, since StopJump then does nothing.
void WorkerBot::EnterSea() {
    StopJump();
    inSea_ = true;
    if (FishermanAnimator* a = animator.Get()) a->ChangeMotionState(CharacterMotionState::Swim);
    if (SwimSet* s = swimSet.Get()) s->Active(true);
    // The upgrade level is kept by the mover: a new medium changes the base only.
    if (BotMover* m = Mover.Get()) m->SetBaseSpeed(waterMoveSpeed);
}

void WorkerBot::ExitSea() {
    inSea_ = false;
    if (SwimSet* s = swimSet.Get()) s->Active(false);
    if (engine::ParticleSystem* p = getWetParticle.Get()) p->Play();
    if (FishermanAnimator* a = animator.Get()) a->ChangeMotionState(CharacterMotionState::Locomotion);
    if (BotMover* m = Mover.Get()) m->SetBaseSpeed(groundMoveSpeed);
}

void WorkerBot::Jump() {
    CharacterJumper* j = jumper.Get();
    // A second call in mid-air would restart the arc with full upward speed.
    if (j && j->IsJumping()) return;
    if (j) j->Jump(kJumpForce, kJumpFall);
    // The agent is off during the arc, so that navigation does not pull against the character
    // controller; StopJump turns it on again.
    if (IBotAgent* a = Mover ? Mover->Agent() : nullptr) a->SetEnabled(false);
    if (FishermanAnimator* an = animator.Get()) an->ChangeMotionState(CharacterMotionState::Dive);
}

// Both the sea and the ground event lead here, so the jumping check keeps the second one from
// splashing again.
void WorkerBot::StopJump() {
    CharacterJumper* j = jumper.Get();
    if (!j || !j->IsJumping()) return;
    if (IBotAgent* a = Mover ? Mover->Agent() : nullptr) a->SetEnabled(true);
    j->StopJump();
    Splash();
}

void WorkerBot::Splash() {
    PoolObjects* pools = PoolObjects::Ins();
    if (!pools || !waterSplash) return;
    if (RecylableObject* s = pools->SpawnObject(waterSplash.Get(), transform().Position() + glm::vec3(0, 1.2f, 0)))
        s->transform().SetLocalScale(glm::vec3(1.2f));
}

// The count goes into MainBagData and the fish object into Bag. Without a Bag the object goes back
// to its pool, yet the count stays, and TryPopFish can spawn a replacement at delivery.
void WorkerBot::CatchFish(Fish& fish) {
    std::shared_ptr<MarinerData> kind = fish.DataPtr();
    fish.BeCatched();
    if (kind) MainBagData->Get(kind, 1);
    if (FishBag* b = Bag.Get())
        b->CatchFish(&fish, {});
    else
        fish.Recyle();
}

// The count is taken first and decides popped. After that an object is looked for in the bag, then
// spawned from the kind's data. A null result with popped true therefore means the fish has left
// the bag without an object, and the caller must still credit the tank.
Fish* WorkerBot::TryPopFish(const MarinerData& kind, bool& popped) {
    popped = MainBagData->TryPop(kind.ID, 1);
    if (!popped) return nullptr;
    if (FishBag* b = Bag.Get())
        if (Fish* f = b->GetFish(kind)) return f;
    AquariumManager* am = AquariumManager::Ins();
    // SpawnFish needs the shared pointer, which the kind reference cannot give, so it is searched
    // for among the bag entries by ID.
    std::shared_ptr<MarinerData> data;
    for (const auto& e : MainBagData->ValueList())
        if (e && e->Data && e->Data->ID == kind.ID) data = e->Data.asset;
    if (!am || !data) return nullptr;
    const glm::vec3 at = Bag && Bag->GetFishPoint() ? Bag->GetFishPoint()->Position() : transform().Position();
    RecylableObject* made = am->SpawnFish(data, at);
    return made ? made->GetComponent<Fish>() : nullptr;
}

// Tanks are tried in WorkingTanks order, so of two open tanks for one kind the earlier is filled
// first.
FishTank* WorkerBot::GetDropableTank(const std::string& id) const {
    for (const auto& ref : WorkingTanks) {
        FishTank* t = ref.Get();
        if (t && t->FishData() && t->FishData()->ID == id && t->CanGetFish()) return t;
    }
    return nullptr;
}

bool WorkerBot::CanCatchFish() const {
    for (const auto& ref : WorkingTanks)
        if (FishTank* t = ref.Get(); t && t->CanGetFish()) return true;
    return false;
}

// Pools whose kind cannot be caught now are filtered out before the draw, so each open pool has
// the same chance. With three open pools the draw gives 0, 1 or 2, as the upper bound is left out;
// an empty list must return before that.
FishManager* WorkerBot::GetRandomCatchableFishManager() const {
    std::vector<FishManager*> open;
    for (const auto& ref : WorkingFishPools)
        if (FishManager* m = ref.Get(); m && m->GetMarinerData() && m->GetMarinerData()->CanCatch()) open.push_back(m);
    if (open.empty()) return nullptr;
    return open[std::size_t(engine::Random::Range(0, int(open.size())))];
}

// Fish that are already being caught or are inactive are passed over. The comparison is strict, so
// of two fish at equal distance the first in the list wins; an empty pool gives null.
Fish* WorkerBot::NearestFish(const FishManager& pool) const {
    Fish* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& ref : pool.SpawnedFishes()) {
        Fish* f = ref.Get();
        if (!f || f->IsBeingCatched() || !f->gameObject().ActiveInHierarchy()) continue;
        const float d = glm::length(f->transform().Position() - transform().Position());
        if (d < bestDistance) {
            bestDistance = d;
            best = f;
        }
    }
    return best;
}
