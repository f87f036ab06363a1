#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/marine/Mariner.h"

class ProgressPoint;
class StaticMarinerContainer;

/// A creature resting on the sea floor, collected by a deep dive once the player has stood on
/// its progress point.
class StaticMariner : public Mariner {
public:
    /// Highlight shown while a character is in range.
    engine::Ref<engine::GameObject> highlighter;
    /// The stand-still point; switched with the creature. Found among the children when unset.
    engine::Ref<ProgressPoint> progressPoint;

    StaticMarinerContainer* Container() const { return container.Get(); }
    void SetContainer(StaticMarinerContainer* value);

    /// Also hands the kind to the creature's parts that take one (its art shows the kind).
    void SetData(std::shared_ptr<MarinerData> value) override;
    void Init() override;
    void RegisterEvents() override;
    void Active(bool value) override;
    void OnPlayerGetInRange(engine::GameObject* fisherman) override;
    void OnPlayerGetOutRange(engine::GameObject* fisherman) override;
    void BeCatched() override;
    /// The player finished standing on the point: the dive starts.
    void OnCompleteProgress(engine::GameObject* collector);

    void GetNeccessaryComponents() override;

private:
    engine::Ref<StaticMarinerContainer> container;
    engine::Subscription levelUp_;
    engine::Subscription progress_;
};
