#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "src/data/IdentifiedObject.h"
#include "src/data/MarinerData.h"
#include "src/player/triggers/IPlayerEnterTrigger.h"
#include "src/player/triggers/IPlayerStayTrigger.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class Product;

/// A saved stack of products laid out by the subclass. Only the count is saved; the products
/// are rebuilt from it at every load, so they must carry no value of their own (they are made
/// inert here whatever the template says).
class ProductContainer : public IdentifiedObject, public IPlayerEnterTrigger, public IPlayerStayTrigger {
public:
    static constexpr const char* kProductCountKey = "PRODUCT_COUNT";
    static constexpr float kPlaceTime = 0.5f;

    engine::AssetRef<MarinerData> productData;
    engine::Ref<Product> productPrefab;

    MarinerData* ProductData() const { return productData.Get(); }
    bool CanPopObject() const { return !products.empty(); }
    int ProductCount() const { return static_cast<int>(products.size()); }
    const std::vector<engine::Ref<Product>>& Products() const { return products; }
    float TimePlayerEnter() const { return timePlayerEnter; }

    virtual glm::vec3 GetGenerateWorldPosition() = 0;
    virtual glm::vec3 GetGenerateWorldRotation() = 0;
    virtual bool CanPushProduct() = 0;
    virtual void SetMaxCapcity(int capcity) = 0;
    /// The most products a load rebuilds.
    virtual int MaxProductCount() const = 0;

    /// A new product grows in at the next grid place.
    Product* GenerateObject();
    /// A new product appears at `startPosition` and jumps to the next grid place.
    Product* GenerateObject(engine::Transform& startPosition);
    void Push(Product* objectToPush);
    /// The top product, or null when empty.
    Product* PopLastObject();
    /// `desireCount` products, top first; none (and nothing popped) when fewer are held.
    std::vector<Product*> PopLastObjects(int desireCount);
    void Clear();

    void OnPlayerEnter(Player& player) override;
    void OnPlayerStay(Player& player) override {}
    virtual void Save();
    virtual void Load();

    std::string ProductCountKey() { return kProductCountKey + UniqueID(); }

    void Start() override;

protected:
    std::vector<engine::Ref<Product>> products;
    float timePlayerEnter = 0.0f;

private:
    Product* Spawn();
    void Adopt(Product& product);
};
