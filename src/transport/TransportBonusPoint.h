#pragma once

#include "engine/core/Ref.h"
#include "src/data/MarinerData.h"
#include "src/data/QuantityData.h"
#include "src/player/BaseInteractionPoint.h"

#include <string>

class GetBonusFollowPoint;
class Player;

/// A point whose world panel offers something for creatures from the collection or for a
/// video; the player gets it while standing there.
class TransportBonusPoint : public BaseInteractionPoint {
public:
    /// Found on this object when unset.
    engine::Ref<GetBonusFollowPoint> getBonusFollowPoint;
    QuantityData<MarinerData> buyRequire;
    bool closeWhenBonus = true;

    virtual std::string IconSprite() const = 0;
    virtual std::string Title() const = 0;
    /// What the point gives; the base closes the panel when so configured.
    virtual void GetBonus(Player& player);
    /// Whether the panel may open now.
    virtual bool CanOffer() const { return true; }

    void Awake() override;
    void OnPlayerEnter(Player& player) override;
    void OnPlayerExit(Player& player) override;

protected:
    void OpenPanel(Player& player);
    void ClosePanel();
};
