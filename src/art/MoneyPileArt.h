#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// Draws a money pile sized to its amount: notes or coins, one of MoneyMeshes' levels, on a
/// child "Pile". A pile whose amount changes (a pooled pile given a new value) redraws.
class MoneyPileArt : public engine::Component {
public:
    /// "notes" or "coins".
    std::string kind = "notes";
    int amount = 100;
    bool castShadows = true;

    void SetAmount(int value);
    /// The mesh name now drawn.
    const std::string& ShapeName() const { return shape_; }

    void Awake() override;

private:
    void Draw();

    std::string shape_;
};

} // namespace game
