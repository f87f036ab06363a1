#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace BrivoExtension::Common {

/// A scene-wide single instance of the component T, reached through `Ins()`.
/// The newest component of the type wins; a destroyed one reads as none.
template <class T> class Singleton : public engine::Behaviour {
public:
    /// The live instance, or null.
    static T* Ins() { return instance_.Get(); }

    /// When set, the instance's root object survives scene loads.
    bool needDontDestroy = false;

    void Awake() override {
        instance_.Reset(static_cast<T*>(this));
        if (needDontDestroy) GetWorld().DontDestroyOnLoad(&gameObject());
        SetUp();
    }
    void OnDestroy() override {
        if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
    }

protected:
    /// Runs at the end of the creation step.
    virtual void SetUp() {}

private:
    static inline engine::Ref<T> instance_;
};

} // namespace BrivoExtension::Common
