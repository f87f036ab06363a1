#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// Builds a creature's model under its object when it wakes: "Body" and, for swimming kinds,
/// "Body/Tail" hinged at the back of the body (parts the fish animation wiggles).
/// Rebuilds when the kind changes through SetKind.
class FishArt : public engine::Component {
public:
    /// Creature ID as in the data table ("clownfish").
    std::string kind = "clownfish";
    bool castShadows = true;

    void Awake() override;
    void SetKind(const std::string& newKind);
};

} // namespace game
