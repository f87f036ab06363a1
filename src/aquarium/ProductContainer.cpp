/*
 * Keeps a stack of pooled products of which only the count is saved: Start calls Load, which
 * rebuilds that many through GenerateObject. Products join at the back of the list through
 * GenerateObject or Push, and the pop methods take them from the back again. The subclass supplies
 * the layout, and the next place is asked for before the product joins the list.
 */
#include "src/aquarium/ProductContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/aquarium/MoneyProduct.h"
#include "src/aquarium/SavedAmount.h"
#include "src/core/PoolObjects.h"
#include "src/core/Transformer.h"
#include "src/player/PlayerTrigger.h"

using BrivoExtension::Common::PoolObjects;

void ProductContainer::Start() {
    Load();
}

Product* ProductContainer::Spawn() {
    PoolObjects* pools = PoolObjects::Ins();
    if (!pools || !productPrefab) {
        engine::Log::Warningf("{}: no pool or product template", gameObject().Path());
        return nullptr;
    }
    Product* p = pools->SpawnObject(productPrefab.Get(), &transform());
    if (p) Adopt(*p);
    return p;
}

// Writes the field directly instead of going through SetValue, so the pile's art keeps its size.
void ProductContainer::Adopt(Product& product) {
    // The stack is paid through the container; a pile that could also be walked over or that
    // credited its own value would pay twice.
    product.value = 0;
    if (auto* money = dynamic_cast<MoneyProduct*>(&product))
        if (PlayerTrigger* t = money->trigger.Get()) t->Active(false);
}

Product* ProductContainer::GenerateObject() {
    const glm::vec3 position = GetGenerateWorldPosition();
    const glm::vec3 rotation = GetGenerateWorldRotation();
    Product* p = Spawn();
    if (!p) return nullptr;
    p->Init(position, rotation);
    if (auto* t = p->Transformer()) t->WorldRotate(rotation, kPlaceTime);
    products.emplace_back(p);
    Save();
    return p;
}

Product* ProductContainer::GenerateObject(engine::Transform& startPosition) {
    Product* p = Spawn();
    if (!p) return nullptr;
    p->Init(startPosition.Position(), startPosition.EulerAngles());
    Push(p);
    return p;
}

void ProductContainer::Push(Product* objectToPush) {
    if (!objectToPush) return;
    const glm::vec3 target = GetGenerateWorldPosition();
    objectToPush->gameObject().SetParent(&gameObject(), true);
    Adopt(*objectToPush);
    if (auto* t = objectToPush->Transformer()) {
        t->Jump(target, kPlaceTime, 1.0f);
        t->WorldRotate(GetGenerateWorldRotation(), kPlaceTime);
    } else {
        objectToPush->transform().SetPosition(target);
    }
    products.emplace_back(objectToPush);
    Save();
}

Product* ProductContainer::PopLastObject() {
    while (!products.empty()) {
        Product* p = products.back().Get();
        products.pop_back();
        if (!p) continue; // destroyed from outside: not a product any more
        Save();
        return p;
    }
    return nullptr;
}

std::vector<Product*> ProductContainer::PopLastObjects(int desireCount) {
    std::vector<Product*> out;
    // All or nothing: asking for 5 when 3 are held returns an empty list and leaves the stack
    // alone, while asking for 2 takes the last two and saves a count of 1. Checking up front also
    // keeps the loop from calling back() on an empty list.
    if (desireCount <= 0 || ProductCount() < desireCount) return out;
    for (int i = 0; i < desireCount; ++i) {
        Product* p = products.back().Get();
        products.pop_back();
        if (p) out.push_back(p);
    }
    Save();
    return out;
}

void ProductContainer::Clear() {
    // The list is emptied before the first product is recycled, so code that runs during Recyle
    // finds an empty container.
    std::vector<engine::Ref<Product>> all = std::exchange(products, {});
    for (auto& r : all)
        if (Product* p = r.Get()) p->Recyle();
    Save();
}

void ProductContainer::OnPlayerEnter(Player&) {
    timePlayerEnter = static_cast<float>(engine::Time::GameTime());
}

void ProductContainer::Save() {
    engine::Prefs().SetInt(ProductCountKey(), ProductCount());
}

void ProductContainer::Load() {
    const std::string key = ProductCountKey();
    // Read once, before the loop, because GenerateObject saves the growing count under the same
    // key: with 3 stored and an empty stack, the first pass already writes 1.
    const int count = SavedAmount::Read(key, MaxProductCount());
    for (int i = 0; i < count; ++i)
        GenerateObject();
}
