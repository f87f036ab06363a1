#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "src/core/TypeName.h"

/// A single instance of T that creates itself on first use on its own object
/// ("[Brivo Extension] T") and survives scene loads.
template <class T> class AutoInstantiateSingletonBrivo : public engine::Behaviour {
public:
    /// The instance, created on first use (null only when no world runs).
    static T* Instance() {
        if (T* t = instance_.Get()) return t;
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        engine::GameObject* g =
            world->CreateObject("[Brivo Extension] " + BrivoExtension::Common::SimpleTypeName(typeid(T)));
        T* t = g->AddComponent<T>();
        instance_.Reset(t);
        world->DontDestroyOnLoad(g);
        return t;
    }

    /// Empty hook; runs only when code calls it.
    virtual void SetUp() {}

    void OnDestroy() override {
        if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
    }

private:
    static inline engine::Ref<T> instance_;
};
