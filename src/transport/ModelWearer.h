#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

#include <memory>
#include <string>
#include <vector>

class ListModelData;
class ModelData;

/// Puts the look in use of one model list on its wearers (the hat on the diver's head, the
/// bag on his back, the statue on its plinth) and swaps it the moment another is chosen.
class ModelWearer : public engine::Behaviour {
public:
    engine::AssetRef<ListModelData> modelData;
    /// Who wears the look; this object when empty.
    std::vector<engine::Ref<engine::GameObject>> wearers;
    /// Where under each wearer the look goes ("Body/Head"), read when it is put on so parts
    /// built at wake-up count; the wearer itself when empty.
    std::string slot;
    /// Hides the slot's own mesh while a look is worn (the bag the diver is built with).
    bool hideSlotMesh = false;

    /// The look to show: the one in use if it is owned, else the list's default (a saved
    /// choice that was never bought is not worn).
    std::shared_ptr<ModelData> ShownModel() const;
    /// The copy worn by wearer `i`, if any.
    engine::GameObject* Worn(std::size_t i) const;
    /// Replaces every wearer's look with a copy of `ShownModel`.
    void Wear();

    void Awake() override;
    void Start() override;

private:
    bool IsMine(const ListModelData& list) const;

    std::vector<engine::Ref<engine::GameObject>> worn_;
    bool started_ = false;
    engine::Subscription onChangeUsing_;
    engine::Subscription onChangeOwned_;
};
