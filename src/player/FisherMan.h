#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

/// Base of catching divers (the player, ships). Creation runs GetNecessaryComponents, Init and
/// RegisterEvents through the virtual slots; destruction runs UnregisterEvents.
class FisherMan : public engine::Behaviour {
public:
    /// Camera follow target while this diver is in play.
    engine::Ref<engine::GameObject> activeCFT;
    /// Full-bag marker above the diver.
    engine::Ref<engine::GameObject> maxObject;
    engine::Ref<engine::GameObject> collectPosition;
    engine::Ref<engine::GameObject> fishBagAnchor;
    bool isUsingGlassTank = false;

    /// Raised when the camera moves to a diver.
    static inline engine::Event<engine::Transform&> OnRefocus;

    bool IsActiving() const { return isActiving_; }
    virtual void Active(bool value, bool withEffect);
    /// Blends the camera to this diver.
    void RefocusCamera();

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void GetNecessaryComponents() {}
    virtual void Init() {}
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}

    bool isActiving_ = false;
};
