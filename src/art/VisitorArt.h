#pragma once

#include "engine/core/Component.h"

namespace game {

/// Builds a visitor's body from parts under its object when it wakes, in one of
/// VisitorMeshes' looks (drawn from the game's seeded generator when `variant` is -1).
/// Part paths for animation: "Body", "Body/Head", "Body/LeftArm", "Body/RightArm",
/// "Body/LeftLeg", "Body/RightLeg".
class VisitorArt : public engine::Component {
public:
    int variant = -1;
    bool castShadows = true;

    int Variant() const { return built_; }

    void Awake() override;

private:
    int built_ = -1;
};

} // namespace game
