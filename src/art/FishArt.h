#pragma once

#include "engine/core/Component.h"
#include "src/data/MarinerData.h"

#include <string>

namespace game {

/// Builds a creature's model under its object when it wakes: "Body" and, for swimming kinds,
/// "Body/Tail" hinged at the back of the body (parts the fish animation wiggles).
/// Rebuilds when the kind changes through SetKind, or when a creature record is handed over
/// (a pooled creature taking another kind shows that kind).
class FishArt : public engine::Component, public IMarinerDataReceiver {
public:
    /// Creature ID as in the data table ("clownfish").
    std::string kind = "clownfish";
    bool castShadows = true;

    void Awake() override;
    void SetKind(const std::string& newKind);
    /// Shows the record's kind; nothing changes for a null record or the kind already shown.
    void SetData(std::shared_ptr<MarinerData> data) override;
};

} // namespace game
