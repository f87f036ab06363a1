/*
 * Keeps a tank's saved fish count alongside the fish objects in it, and takes the tank through
 * breaking and repair. BonusFish raises the count first, PushFish then records the fish in flying_
 * and starts its jump, and Land moves it to spawnedFishes. PopFish takes one out and lowers the
 * count. Break zeroes the count and recycles both lists; Repair mends the tank after a delay and
 * opens an offer of more fish. SetUpState subscribes to the model's respawn event, whose handler
 * supplies the pool and tankModel that the rest relies on.
 */
#include "src/aquarium/FishTank.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routine/Routine.h"
#include "src/aquarium/AquariumModel.h"
#include "src/aquarium/FishTankModel.h"
#include "src/aquarium/IRepairBubble.h"
#include "src/aquarium/ITankCountIndicator.h"
#include "src/aquarium/MoreFishOffer.h"
#include "src/core/PoolObjects.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/core/Transformer.h"
#include "src/data/DataManager.h"
#include "src/game/AquariumManager.h"
#include "src/game/CameraController.h"
#include "src/game/GameManager.h"
#include "src/marine/Fish.h"
#include "src/marine/FishPool.h"
#include "src/player/FisherMan.h"
#include "src/player/Player.h"

#include <algorithm>

using BrivoExtension::PreferenceStoreExtension;
using BrivoExtension::Common::PoolObjects;

namespace {

// Leaves the camera as it is when there is no manager, no followed diver, or no FisherMan on it.
void RefocusFollowedDiver() {
    AquariumManager* am = AquariumManager::Ins();
    engine::GameObject* diver = am ? am->FocusingFisherMan() : nullptr;
    if (FisherMan* f = diver ? diver->GetComponent<FisherMan>() : nullptr) f->RefocusCamera();
}

// Undoes the lock taken in Repair, then gives the camera back to the followed diver.
void ReleaseCamera() {
    if (CameraController* camera = CameraController::Ins()) camera->UnlockTarget();
    RefocusFollowedDiver();
}

} // namespace

struct FishTankRoutines {
    static engine::Routine Repair(engine::Ref<FishTank> self) {
        co_await engine::Wait::Seconds(FishTank::kRepairSeconds);
        // The tank may be destroyed during the wait, so the routine holds a Ref and looks it up
        // only afterwards.
        FishTank* tank = self.Get();
        if (!tank) co_return;
        // No finish action is needed: the camera that Repair locked is released when the offer
        // reports its result.
        tank->ShowGetMoreFish(nullptr);
        tank->isRepairing = false;
        tank->SetBreakState(false);
    }
};

void FishTank::Awake() {
    modelManager.Reset(GetComponentInChildren<AquariumModel>(true));
    // The Ref stores a component, so the interface is cast across here and back again in
    // CountIndicator; repairPoint works the same way.
    if (auto* c = GetComponentInChildren<ITankCountIndicator>(true)) countFP.Reset(dynamic_cast<engine::Component*>(c));
    if (auto* r = GetComponentInChildren<IRepairBubble>(true)) repairPoint.Reset(dynamic_cast<engine::Component*>(r));
    capacity = DataManager::TankCapacity();
    onCapacity_ = DataManager::OnChangeTankCapacity.Subscribe([this](int value) { OnChangeTankCapacity(value); });
}

ITankCountIndicator* FishTank::CountIndicator() const {
    return dynamic_cast<ITankCountIndicator*>(countFP.Get());
}

IRepairBubble* FishTank::RepairPoint() const {
    return dynamic_cast<IRepairBubble*>(repairPoint.Get());
}

int FishTank::FishCount() {
    // Never more fish than the glass holds (each count becomes a swimming fish); a tank without
    // a limit is still held to a sane bound.
    const int most = infinityCapacity ? DataManager::kMaxTankCapacity : std::max(0, capacity);
    return BrivoExtension::PreferenceStoreExtension::GetIntInRange(FishCountKey(), 0, 0, most);
}

// Uses the same bound as FishCount. With a capacity of 10, a count of 12 is saved as 10 and -1 as
// 0.
void FishTank::SetFishCount(int count) {
    const int most = infinityCapacity ? DataManager::kMaxTankCapacity : std::max(0, capacity);
    engine::Prefs().SetInt(FishCountKey(), std::clamp(count, 0, most));
    RefreshCount();
}

bool FishTank::IsBroken() {
    return PreferenceStoreExtension::GetBool(BrokenKey(), false);
}

void FishTank::SetIsBroken(bool broken) {
    PreferenceStoreExtension::SetBool(BrokenKey(), broken);
}

bool FishTank::CanGetFish() {
    // A hidden tank must never fill, whoever asks.
    if (!IsUnlocked()) return false;
    // Tested before the broken state, so a tank without a limit takes fish even when broken.
    // BonusFish and Land make the same exception.
    if (infinityCapacity) return true;
    if (IsBroken()) return false;
    return FishCount() < capacity;
}

bool FishTank::CanPopFish() const {
    // The same fish PopFish would hand out: alive and not taken back by the pool meanwhile.
    return std::any_of(spawnedFishes.begin(), spawnedFishes.end(),
                       [](const engine::Ref<Fish>& f) { return f && f->IsAvailable(); });
}

// isRepairing covers the wait in which Repair has already cleared the saved broken flag but the
// mend isn't finished. A model is required because Break returns early without one.
bool FishTank::CanBreak() {
    return IsUnlocked() && !isRepairing && tankModel && !IsBroken();
}

void FishTank::RefreshCount() {
    if (ITankCountIndicator* count = CountIndicator()) count->UpdateQuantity(FishCount(), capacity);
}

// A locked tank still takes the new capacity; its indicator is brought up to date later by
// SetUpState.
void FishTank::OnChangeTankCapacity(int value) {
    capacity = value;
    if (IsUnlocked()) RefreshCount();
}

void FishTank::OnUnlocked() {
    if (!upLevel) return;
    if (GameManager* gm = GameManager::Ins())
        gm->UpLevel(fishData.asset);
    else
        engine::Log::Warningf("{}: no GameManager to raise the level", gameObject().Path());
}

void FishTank::SetUpState() {
    LockedFeature::SetUpState();
    // Once per load: a second request from the unlock tree must not spawn the saved fish again.
    if (tankSetUp_) return;
    tankSetUp_ = true;
    if (AquariumModel* models = modelManager.Get()) {
        // Subscribed before Init, or a respawn raised inside it would be missed and leave pool and
        // tankModel unset.
        onRespawn_ = models->OnRespawn.Subscribe([this](engine::GameObject& model) { OnModelRespawn(model); });
        models->Init();
    }
    if (MarinerData* data = FishData()) data->Unlock();
    // Must precede the FishCount calls below, which clamp the saved count to capacity.
    capacity = DataManager::TankCapacity();
    // Done before the saved fish are spawned: Break sets the count to zero, so a tank restored as
    // broken spawns none.
    if (IsBroken())
        Break();
    else
        SetBreakState(false);
    // Restored fish are not new to the quests: only the tank's own event is raised for them.
    SpawnFish(FishCount(), false);
    if (ITankCountIndicator* count = CountIndicator()) {
        if (MarinerData* data = FishData()) count->SetAvatar(data->Avatar);
        count->UpdateQuantity(FishCount(), capacity);
    }
}

void FishTank::OnPlayerStay(Player& player) {
    MarinerData* data = FishData();
    if (!data) return;
    if (FishCount() >= capacity && player.HasFish(*data)) {
        if (ITankCountIndicator* count = CountIndicator()) count->PlayWarningEffect();
        OnTryPushWhenFull(*this);
    }
    // Checked before TryPopFish, so the player doesn't lose a fish the tank can't take. One call
    // moves at most one fish.
    if (!CanGetFish()) return;
    if (Fish* fish = player.TryPopFish(*data)) BonusFish(fish);
}

void FishTank::AddFish(Fish* fish) {
    if (fish) spawnedFishes.emplace_back(fish);
}

void FishTank::PruneSpawned() {
    std::erase_if(spawnedFishes, [](const engine::Ref<Fish>& f) { return !f || !f->IsAvailable(); });
}

Fish* FishTank::PopFish() {
    // Drops fish the pool has taken back, so the random pick below can only land on an available
    // one.
    PruneSpawned();
    if (spawnedFishes.empty()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(spawnedFishes.size()));
    Fish* fish = spawnedFishes[static_cast<std::size_t>(index)].Get();
    spawnedFishes.erase(spawnedFishes.begin() + index);
    SetFishCount(FishCount() - 1);
    // The fish is handed over without being recycled; here it is only taken off the list and the
    // count.
    return fish;
}

void FishTank::BonusFish(Fish* fish) {
    if (!fish) return;
    if (IsBroken() && !infinityCapacity) {
        // A broken tank holds nothing: counting the fish in would leave a count with no fish.
        engine::Log::Warningf("{}: fish offered to a broken tank", gameObject().Path());
        // The giver has already let go of the fish (OnPlayerStay pops it first), so it goes back
        // to the pool.
        fish->Recyle();
        return;
    }
    // Counted when the jump starts, not on landing, so fish in the air take up room. With a
    // capacity of 10 and 9 fish, the tenth makes CanGetFish false while it is still flying.
    SetFishCount(FishCount() + 1);
    PushFish(fish, true);
}

void FishTank::BonusFish(int quantity) {
    if (quantity <= 0) return;
    if (IsBroken() && !infinityCapacity) {
        engine::Log::Warningf("{}: {} fish offered to a broken tank", gameObject().Path(), quantity);
        return;
    }
    SetFishCount(FishCount() + quantity);
    SpawnFish(quantity, true);
}

void FishTank::SpawnFish(int quantity) {
    SpawnFish(quantity, true);
}

glm::vec3 FishTank::SpawnPosition() const {
    return spawnFishPoint ? spawnFishPoint->transform().Position() : transform().Position();
}

// Without a pool the fish land at the tank's own position.
glm::vec3 FishTank::LandingPoint() const {
    if (FishPool* p = pool.Get()) return p->GetRandomPoint();
    return transform().Position();
}

// Spawns fish without touching the saved count, so callers adjust it themselves; SetUpState relies
// on this when it restores fish already counted. raiseStatic is passed on to PushFish.
void FishTank::SpawnFish(int quantity, bool raiseStatic) {
    if (quantity <= 0) return;
    AquariumManager* am = AquariumManager::Ins();
    if (!am) {
        engine::Log::Warningf("{}: no AquariumManager to spawn {} fish", gameObject().Path(), quantity);
        return;
    }
    for (int i = 0; i < quantity; ++i) {
        auto* fish = dynamic_cast<Fish*>(am->SpawnFish(fishData.asset, SpawnPosition()));
        // The first failed spawn ends the batch.
        if (!fish) return;
        PushFish(fish, raiseStatic);
    }
}

void FishTank::PushFish(Fish* fish, bool raiseStatic) {
    if (raiseStatic) OnPushFishStatic();
    OnPushFish();
    fish->SetPool(pool.Get(), false);
    // Switched off for the jump; Land switches it on again.
    fish->Active(false);
    const std::uint32_t generation = fish->gameObject().SpawnGeneration();
    // Must be recorded before either way of landing below, since Land ignores a fish that has no
    // entry here.
    flying_.push_back({engine::Ref<Fish>(fish), generation});
    BrivoExtension::Common::Transformer* mover = fish->Transformer();
    // With no usable mover the fish is put at its landing point and landed within this call.
    if (!mover || !mover->IsActiveAndEnabled()) {
        fish->transform().SetPosition(LandingPoint());
        Land(fish, generation);
        return;
    }
    engine::Ref<FishTank> self(this);
    engine::Ref<Fish> fishRef(fish);
    // The callback may run after the tank or the fish is gone, so it holds Refs, and the
    // generation ties it to this life of the fish.
    mover->Jump(LandingPoint(), kJumpTime, kJumpForce, [self, fishRef, generation] {
        if (FishTank* t = self.Get()) t->Land(fishRef.Get(), generation);
    });
}

// Matches both the fish and its generation. If a fish thrown at generation 3 was recycled and
// thrown again as 4, the late callback for 3 removes only its own entry and stops at the
// generation check, leaving the entry for 4 alone.
void FishTank::Land(Fish* fish, std::uint32_t generation) {
    auto it = std::find_if(flying_.begin(), flying_.end(),
                           [&](const FlyingFish& f) { return f.fish.Get() == fish && f.generation == generation; });
    // Not ours any more: cancelled by a break, or recycled on the way.
    if (!fish || it == flying_.end()) return;
    flying_.erase(it);
    if (fish->gameObject().SpawnGeneration() != generation || !fish->IsAvailable()) return;
    if (IsBroken() && !infinityCapacity) {
        fish->Recyle();
        return;
    }
    fish->Active(true);
    AddFish(fish);
}

void FishTank::RecycleAllFish() {
    // Both lists are emptied before anything is recycled, so a call back into the tank can't
    // disturb the loops and a late Land finds no entry. The generation check spares a flying fish
    // that has already begun another life.
    std::vector<FlyingFish> flying = std::exchange(flying_, {});
    for (FlyingFish& f : flying)
        if (Fish* fish = f.fish.Get(); fish && fish->gameObject().SpawnGeneration() == f.generation) fish->Recyle();
    std::vector<engine::Ref<Fish>> swimming = std::exchange(spawnedFishes, {});
    for (auto& f : swimming)
        if (Fish* fish = f.Get()) fish->Recyle();
}

void FishTank::OnModelRespawn(engine::GameObject& model) {
    pool.Reset(model.GetComponentInChildren<FishPool>(true));
    tankModel.Reset(model.GetComponentInChildren<FishTankModel>(true));
    // A new model knows nothing of the saved state, so it is applied at once.
    if (FishTankModel* m = tankModel.Get()) m->SetBroken(IsBroken());
    // The old model (and the fish under its area) goes away right after this.
    for (auto& f : spawnedFishes) {
        Fish* fish = f.Get();
        if (!fish) continue;
        fish->SetPool(pool.Get(), false);
        fish->transform().SetPosition(LandingPoint());
    }
    // Fish in mid-jump are only given the new pool and aren't moved, since their jump is still
    // running; Land adds them as usual.
    for (FlyingFish& f : flying_)
        if (Fish* fish = f.fish.Get()) fish->SetPool(pool.Get(), false);
    if (FishTankModel* m = tankModel.Get()) m->ActiveObstacles(1.0f);
}

// Serves both a fresh break and the restoring of a saved one in SetUpState, so it must work when
// the flag is already set. Without a repair bubble the tank still breaks and only the prompt is
// left out.
void FishTank::Break() {
    if (!tankModel) {
        engine::Log::Warningf("{}: cannot break before it has a model", gameObject().Path());
        return;
    }
    if (IRepairBubble* bubble = RepairPoint()) {
        engine::Ref<FishTank> self(this);
        // Answering the bubble doesn't mend the tank; it removes the bubble and asks GameManager
        // to start the repair for this PipeLevel.
        bubble->Show([self] {
            FishTank* t = self.Get();
            if (!t) return;
            if (IRepairBubble* b = t->RepairPoint()) b->DestroyBubble();
            if (GameManager* gm = GameManager::Ins())
                gm->StartRepairTank(t->PipeLevel);
            else
                engine::Log::Error("No GameManager to start the tank repair");
        });
    }
    SetFishCount(0);
    tankModel->SetBroken(true);
    // Fish still jumping in are cancelled too: none may land in a broken tank.
    RecycleAllFish();
    SetBreakState(true);
}

// Brings the saved flag, the model and the breakOffObjects into line; those objects are active
// only while the tank is whole. Without a model nothing is changed, not even the saved flag.
void FishTank::SetBreakState(bool isBreak) {
    FishTankModel* model = tankModel.Get();
    if (!model) return;
    SetIsBroken(isBreak);
    model->SetBroken(isBreak);
    for (auto& o : breakOffObjects)
        if (engine::GameObject* g = o.Get()) g->SetActive(!isBreak);
}

void FishTank::Repair() {
    if (isRepairing) return;
    if (IRepairBubble* bubble = RepairPoint()) bubble->DestroyBubble();
    // Cleared before the wait, so a tank loaded again in the meantime counts as mended, while the
    // model looks broken until the routine calls SetBreakState(false).
    SetIsBroken(false);
    if (!gameObject().ActiveInHierarchy()) {
        // Nothing to watch: mend at once, no camera move and no offer.
        SetBreakState(false);
        return;
    }
    isRepairing = true;
    if (PoolObjects* pools = PoolObjects::Ins(); pools && repairFx)
        pools->SpawnObject(repairFx.Get(), transform().Position());
    if (CameraController* camera = CameraController::Ins()) {
        camera->SetCameraFollow(cameraFT.Get(), true);
        // Held through the wait and the offer, until ReleaseCamera unlocks it.
        camera->LockTarget();
    }
    StartRoutine(FishTankRoutines::Repair(engine::Ref<FishTank>(this)));
}

// Shows the tank for kFocusSeconds without locking the camera, then returns to the followed diver.
// An inactive tank starts no routine, so it returns at once.
void FishTank::Focus() {
    if (CameraController* camera = CameraController::Ins()) camera->SetCameraFollow(cameraFT.Get(), true);
    if (gameObject().ActiveInHierarchy())
        StartRoutine(engine::DelayThen(kFocusSeconds, [] { RefocusFollowedDiver(); }));
    else
        RefocusFollowedDiver();
}

void FishTank::ShowGetMoreFish(std::function<void()> finish) {
    MarinerData* data = FishData();
    engine::Ref<FishTank> self(this);
    MoreFishOffer::Open(*this, data ? data->Name : std::string(), data ? data->Avatar : std::string(),
                        [self, finish = std::move(finish)](int count) mutable {
                            // The offer can outlast the tank. The camera is then still released
                            // and finish still called, so whoever waits for it isn't left hanging.
                            // finish is moved out, so it can be passed on only once.
                            if (FishTank* t = self.Get())
                                t->AfterMoreFish(count, std::move(finish));
                            else {
                                ReleaseCamera();
                                if (finish) finish();
                            }
                        });
}

// A count of zero or less adds no fish and gives the camera back immediately.
void FishTank::AfterMoreFish(int count, std::function<void()> finish) {
    if (count > 0) BonusFish(count);
    // Shared by both endings below, of which exactly one is taken, so finish isn't called twice.
    auto done = [finish = std::move(finish)] {
        ReleaseCamera();
        if (finish) finish();
    };
    // Let the offered fish be seen jumping in before the camera goes back.
    if (count > 0 && gameObject().ActiveInHierarchy())
        StartRoutine(engine::DelayThen(1.0, std::move(done)));
    else
        done();
}
