/*
 * Turns a product's index into a place on a centred grid, so the next product's position follows
 * from how many are already held.
 */
#include "src/aquarium/DynamicPositionProductContainer.h"

#include "engine/core/GameObject.h"

#include <algorithm>

glm::vec3 DynamicPositionProductContainer::LocalGridPosition(int n) const {
    // Counts below one are treated as one, which keeps the divisions below defined.
    const int rows = std::max(1, rowCount), cols = std::max(1, colCount);
    const int perLayer = rows * cols;
    // With 2 rows, 3 columns and unit distances, n = 7 gives layer 1, k = 1, row 0, column 1, so
    // the place is (-0.5, 1, 0).
    const int layer = n / perLayer, k = n % perLayer;
    const int row = k / cols, column = k % cols;
    return {distanceX * float(1 - rows) / 2.0f + distanceX * float(row), distanceY * float(layer),
            distanceZ * float(1 - cols) / 2.0f + distanceZ * float(column)};
}

glm::vec3 DynamicPositionProductContainer::GetGenerateWorldPosition() {
    return transform().TransformPoint(LocalGridPosition(ProductCount()));
}

glm::vec3 DynamicPositionProductContainer::GetGenerateWorldRotation() {
    return transform().EulerAngles();
}

int DynamicPositionProductContainer::MaxProductCount() const {
    return std::max(1, rowCount) * std::max(1, colCount) * std::max(1, maxLayerCount);
}
