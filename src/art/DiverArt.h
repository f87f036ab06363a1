#pragma once

#include "engine/core/Component.h"

namespace game {

/// Builds the diver model from parts under its object when it wakes (skipped when "Body"
/// already draws, e.g. on a copy). A file whose references need some parts at load names
/// just those, bare (no pose, no mesh); they are posed and dressed here like the rest, and
/// what the file hangs under them (the bag's contents) stays. Part paths for animation: "Body", "Body/Head",
/// "Body/LeftArm", "Body/RightArm", "Body/LeftLeg", "Body/RightLeg"; fins at "Body/LeftLeg/Fin" and
/// "Body/RightLeg/Fin", the bag at "Body/Bag" with "Body/Bag/Fish Point", and the full-bag
/// marker at "Full Marker".
class DiverArt : public engine::Component {
public:
    /// Fins start shown (the preview); the game's swim set switches them.
    bool showFins = false;
    /// Whether the full-bag marker starts shown.
    bool showFullMarker = false;
    bool castShadows = true;

    void Awake() override;
};

} // namespace game
