#pragma once

#include "src/aquarium/ProductContainer.h"

/// Lays products on a grid of rows and columns centred on the container, filling a layer row
/// by row and stacking full layers upward.
class DynamicPositionProductContainer : public ProductContainer {
public:
    float distanceX = 1.0f;
    float distanceY = 1.0f;
    float distanceZ = 1.0f;
    int rowCount = 1;
    int colCount = 1;
    /// Layers a load rebuilds at most; the grid a saved count can fill.
    int maxLayerCount = 10;

    /// Local grid place of the product with index `n` (0 = first).
    glm::vec3 LocalGridPosition(int n) const;

    glm::vec3 GetGenerateWorldPosition() override;
    glm::vec3 GetGenerateWorldRotation() override;
    bool CanPushProduct() override { return true; }
    void SetMaxCapcity(int) override {}
    int MaxProductCount() const override;
};
