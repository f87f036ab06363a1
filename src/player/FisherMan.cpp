/*
 * Keeps a diver's catch volume, full marker and bag view in step with a shared bag model. Caught
 * fish arrive through the catcher's event, are counted in the bag and then handed to the view,
 * whose callback reports the collection. Bag changes come back through subscriptions that switch
 * the volume and the marker. Popping runs the other way: the unit leaves the bag first, then a
 * fish object is found to stand for it.
 */
#include "src/player/FisherMan.h"
#include "src/player/Swimmers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"
#include "src/core/PoolObjects.h"
#include "src/game/AquariumManager.h"
#include "src/game/CameraController.h"
#include "src/game/GameManager.h"
#include "src/marine/Fish.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/FishBag.h"
#include "src/player/catch/FishCatcher.h"
#include "src/player/catch/ICollectable.h"

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

void FisherMan::Awake() {
    // Boats are fishermen without an environment probe; they swim all the same.
    Swimmers::Of(GetWorld()).Add(gameObject());
    catcher_.Reset(GetComponentInChildren<FishCatcher>(true));
    GetNecessaryComponents();
    Init();
    RegisterEvents();
    if (FishCatcher* c = catcher_.Get()) {
        catchSubscription_ = c->OnCatchedFish.Subscribe([this](Fish* fish) { CatchFish(fish); });
        // A bag handed over before creation decides at once; otherwise the volume starts on.
        const bool canGet = !mainBagData_ || mainBagData_->CanGet();
        c->Active(canGet);
        ShowMax(!canGet);
    } else {
        ShowMax(false);
    }
}

void FisherMan::OnDestroy() {
    UnregisterEvents();
    // The handlers behind these subscriptions capture this, so they must not outlive the diver.
    catchSubscription_ = {};
    bagSubscriptions_.clear();
}

void FisherMan::ShowMax(bool value) {
    if (engine::GameObject* m = maxObject.Get()) m->SetActive(value);
}

void FisherMan::SetCurrentBag(FishBag* bag) {
    fishBag.Reset(bag);
}

void FisherMan::SetMainBag(std::shared_ptr<BagData> bag) {
    // Old handlers go before the pointer is replaced, or a former bag would still drive this
    // diver's volume. Passing null only detaches: the volume and the marker stay as they were.
    bagSubscriptions_.clear();
    mainBagData_ = std::move(bag);
    if (!mainBagData_) return;
    bagSubscriptions_.push_back(mainBagData_->OnChangeGetCount.Subscribe([this](int) { CheckMax(); }));
    bagSubscriptions_.push_back(mainBagData_->OnChangeCapacity.Subscribe([this](int) { CheckMax(); }));
    CheckMax();
}

void FisherMan::CheckMax() {
    // Bag changes are ignored while the diver is out of play. Active(true) catches up by calling
    // this after it has set the flag.
    if (!isActiving_ || !mainBagData_) return;
    const bool canGet = mainBagData_->CanGet();
    if (FishCatcher* c = catcher_.Get()) c->Active(canGet);
    ShowMax(!canGet);
}

void FisherMan::CatchFish(Fish* fish) {
    if (!fish || !mainBagData_) return;
    std::shared_ptr<MarinerBagData> entry = mainBagData_->Get(fish->DataPtr(), 1);
    FishBag* view = fishBag.Get();
    if (!view) {
        // With no view to jump into, the fish is recycled at once. The unit stays counted, but
        // OnCollect is not raised.
        fish->Recyle();
        return;
    }
    // The callback may run after the bag or the view is gone, so it owns neither. Without the bag
    // it does nothing; without the view it still reports, with a null position.
    std::weak_ptr<BagData> bag = mainBagData_;
    engine::Ref<FishBag> viewRef(view);
    view->CatchFish(fish, [bag, entry, viewRef] {
        auto b = bag.lock();
        if (!b || !entry) return;
        FishBag* v = viewRef.Get();
        b->OnCollect(*entry, v ? v->UICollectFishPosition() : nullptr);
    });
}

// Both callers have already taken the unit out of the bag, so this changes no count. It prefers a
// fish the view holds and otherwise spawns one at the view's fish point, or at the diver when
// there is none.
Fish* FisherMan::FishOfKind(const std::shared_ptr<MarinerData>& data) {
    if (!data) return nullptr;
    FishBag* view = fishBag.Get();
    if (view) {
        view->Pop();
        if (Fish* f = view->GetFish(*data)) return f;
    }
    AquariumManager* am = AquariumManager::Ins();
    if (!am) return nullptr;
    engine::Transform* point = view ? view->GetFishPoint() : nullptr;
    const glm::vec3 at = point ? point->Position() : transform().Position();
    return dynamic_cast<Fish*>(am->SpawnFish(data, at));
}

Fish* FisherMan::PopFirstFish() {
    if (!mainBagData_) return nullptr;
    return FishOfKind(mainBagData_->PopFirst());
}

Fish* FisherMan::TryPopFish(const MarinerData& data) {
    if (!mainBagData_) return nullptr;
    // Looked up before the pop and held by shared pointer, so its data stays readable even if the
    // pop drops the entry from the bag.
    std::shared_ptr<MarinerBagData> entry = mainBagData_->GetBagData(data.ID);
    if (!entry || !mainBagData_->TryPop(data, 1)) return nullptr;
    return FishOfKind(entry->Data.asset);
}

bool FisherMan::HasFish(const MarinerData& data) const {
    return mainBagData_ && mainBagData_->Has(data);
}

void FisherMan::Active(bool value, bool withEffect) {
    isActiving_ = value;
    ShowMax(mainBagData_ && !mainBagData_->CanGet());
    if (withEffect)
        if (PoolObjects* pools = PoolObjects::Ins(); pools && smokeParticle)
            pools->SpawnObject(smokeParticle.Get(), transform().Position());
    if (!value) return;
    CheckMax();
    RefocusCamera();
}

void FisherMan::RefocusCamera() {
    if (CameraController* camera = CameraController::Ins()) camera->SetCameraFollow(activeCFT.Get(), true);
    OnRefocus(transform());
    if (AquariumManager* am = AquariumManager::Ins()) am->SetFocusingFisherMan(&gameObject());
}

void FisherMan::Collect(RecylableObject* product) {
    if (!product) return;
    if (GameManager* gm = GameManager::Ins()) gm->Vibrate();
    // Parented before the jump because the target is a local position, so the product keeps
    // heading for a diver that moves.
    product->gameObject().SetParent(&gameObject(), true);
    if (auto* c = dynamic_cast<ICollectable*>(product)) c->OnCollected(*this);
    const glm::vec3 target = collectPosition ? collectPosition->transform().LocalPosition() : glm::vec3(0.0f);
    engine::Ref<RecylableObject> ref(product);
    auto tween = engine::TransformTween::LocalJump(product->transform(), target, 1.0f, 0.3f);
    // A tween that did not start would never reach OnComplete, so the product is recycled here
    // instead.
    if (!tween.IsActive()) {
        product->Recyle();
        return;
    }
    tween.SetTarget(&product->gameObject()).OnComplete([ref] {
        if (RecylableObject* p = ref.Get()) p->Recyle();
    });
}

void FisherMan::SetBagCapacityLevel(int level) {
    if (!mainBagData_) return;
    // Level 3 gives 3 + 5 = 8 places before any bonus. Without a GameManager, the bonus comes from
    // the defaults of AquariumConfigs.
    int capacity = GetBagCapcityByLevel(level);
    if (isUsingGlassTank) {
        const GameManager* gm = GameManager::Ins();
        capacity += gm ? gm->Configs().GlassTankBonusCapacity : AquariumConfigs{}.GlassTankBonusCapacity;
    }
    mainBagData_->SetCapacity(capacity);
}

void FisherMan::SetMaxLocalYPos(float yPos) {
    engine::GameObject* m = maxObject.Get();
    if (!m) return;
    glm::vec3 p = m->transform().LocalPosition();
    p.y = yPos;
    m->transform().SetLocalPosition(p);
}
