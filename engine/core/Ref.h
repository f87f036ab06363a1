#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <type_traits>

namespace engine {

/// Weak, generation-checked handle to a game object or component.
/// Reads as null once the target is destroyed; never keeps anything alive.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            const Object* o = target;
            slot_ = o->Slot();
            generation_ = o->Generation();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }

    T* Get() const { return (ptr_ && Object::IsAlive(slot_, generation_)) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Two handles are equal when they were made from the same object (dead or alive).
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_ && ptr_ == o.ptr_; }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
