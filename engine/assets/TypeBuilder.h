/*
 * Turns C++ members and accessors into the named read and write functions the type registry uses
 * to load and save content. A registering call first adds an entry to the registry, then hands
 * back a builder holding a reference to it, so chained calls edit the live entry. Member types are
 * hidden behind void*, which must point at exactly T; inherited functions are wrapped again to
 * shift that pointer. A base has to be registered before the types that take over its fields.
 */
#pragma once

#include "engine/assets/Serialize.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

/// Declares the content fields of a type T:
///   RegisterComponent<Tank>("Tank").Base<Behaviour>().Field("capacity", &Tank::capacity);
/// Field names are the names content uses.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class C> TypeBuilder& Field(const char* name, F C::*member) {
        // C may be a base of T, because &T::member has the type of the class that declares the
        // member.
        static_assert(std::is_base_of_v<C, T>, "member of an unrelated type");
        FieldInfo f;
        f.name = name;
        f.read = [member](void* self, const Json& j, LoadContext& ctx) {
            ReadValue(static_cast<T*>(self)->*member, j, ctx);
        };
        f.write = [member](const void* self, WriteContext& ctx) -> Json {
            return WriteValue(static_cast<const T*>(self)->*member, ctx);
        };
        Replace(std::move(f));
        return *this;
    }

    /// A field set and read through accessors (for values with side effects).
    template <class F, class C> TypeBuilder& Property(const char* name, F (C::*getter)() const, void (C::*setter)(F)) {
        FieldInfo f;
        f.name = name;
        f.read = [getter, setter](void* self, const Json& j, LoadContext& ctx) {
            C* t = static_cast<T*>(self);
            // Starts from the current value, so whatever ReadValue leaves untouched goes back
            // through the setter unchanged. The decay matters when the getter returns a const
            // reference: F is then that reference type, and v must be a separate copy.
            std::decay_t<F> v = (t->*getter)();
            ReadValue(v, j, ctx);
            (t->*setter)(v);
        };
        f.write = [getter](const void* self, WriteContext& ctx) -> Json {
            const C* t = static_cast<const T*>(self);
            return WriteValue((t->*getter)(), ctx);
        };
        Replace(std::move(f));
        return *this;
    }
    // Serves a getter returning by value paired with a setter taking a const reference. F could
    // not be deduced the same from both in the overload above.
    template <class F, class C>
    TypeBuilder& Property(const char* name, F (C::*getter)() const, void (C::*setter)(const F&)) {
        FieldInfo f;
        f.name = name;
        f.read = [getter, setter](void* self, const Json& j, LoadContext& ctx) {
            C* t = static_cast<T*>(self);
            std::decay_t<F> v = (t->*getter)();
            ReadValue(v, j, ctx);
            (t->*setter)(v);
        };
        f.write = [getter](const void* self, WriteContext& ctx) -> Json {
            const C* t = static_cast<const T*>(self);
            return WriteValue((t->*getter)(), ctx);
        };
        Replace(std::move(f));
        return *this;
    }

    /// A field set and read through any callables, e.g. lambdas that reach outside T:
    /// get(const T&) gives the value, set(T&, value) applies it.
    template <class Get, class Set>
    requires(!(std::is_member_function_pointer_v<Get> &&
               std::is_member_function_pointer_v<Set>)) TypeBuilder& Property(const char* name, Get get, Set set) {
        // Pairs of member function pointers are kept out by the constraint and go to the overloads
        // above. A mix of one member pointer and one lambda still lands here, which is why the
        // calls use std::invoke.
        FieldInfo f;
        f.name = name;
        f.read = [get, set](void* self, const Json& j, LoadContext& ctx) {
            T& t = *static_cast<T*>(self);
            std::decay_t<std::invoke_result_t<const Get&, const T&>> v = std::invoke(get, std::as_const(t));
            ReadValue(v, j, ctx);
            std::invoke(set, t, v);
        };
        f.write = [get](const void* self, WriteContext& ctx) -> Json {
            return WriteValue(std::invoke(get, *static_cast<const T*>(self)), ctx);
        };
        Replace(std::move(f));
        return *this;
    }

    /// Takes over the fields (and base chain) of an already registered base type B.
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // The fields are copied from the base's entry as it stands now; fields added to the base
        // later do not reach T.
        const TypeInfo* base = TypeRegistry::Instance().Find(typeid(B));
        // Recorded even when B is not registered, so CastTo can still reach B although no fields
        // are inherited.
        info_.upcasts.emplace_back(std::type_index(typeid(B)),
                                   [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
        if (!base) return *this;
        // Chains the casts: if B's entry holds B to A, T gets T to B to A. This keeps the list
        // flat, so CastTo needs no recursion.
        for (auto& [type, cast] : base->upcasts)
            info_.upcasts.emplace_back(
                type, [cast = cast](void* p) -> void* { return cast(static_cast<B*>(static_cast<T*>(p))); });
        for (const std::string& scene : base->loadsScenes)
            LoadsScene(scene);
        for (const FieldInfo& bf : base->fields) {
            FieldInfo f;
            f.name = bf.name;
            // The base's function expects a pointer to B, which can differ from the T address
            // under multiple inheritance, so the cast goes through T first.
            f.read = [r = bf.read](void* self, const Json& j, LoadContext& ctx) {
                r(static_cast<B*>(static_cast<T*>(self)), j, ctx);
            };
            f.write = [w = bf.write](const void* self, WriteContext& ctx) {
                return w(static_cast<const B*>(static_cast<const T*>(self)), ctx);
            };
            Replace(std::move(f));
        }
        return *this;
    }

    /// Names a scene this type loads at run time: it must exist wherever the type is used.
    TypeBuilder& LoadsScene(const std::string& scene) {
        if (std::find(info_.loadsScenes.begin(), info_.loadsScenes.end(), scene) == info_.loadsScenes.end())
            info_.loadsScenes.push_back(scene);
        return *this;
    }

private:
    // Keeps field names unique, and the last declaration wins in the earlier one's position. Call
    // Base before Field or Property when T redefines an inherited name, or the base's version
    // overwrites it.
    void Replace(FieldInfo f) {
        for (auto& existing : info_.fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        info_.fields.push_back(std::move(f));
    }
    TypeInfo& info_;
};

/// Registers a component type under its content name. A Behaviour gets the "enabled" field.
template <class T> TypeBuilder<T> RegisterComponent(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.isComponent = true;
    // An abstract type, or one without a default constructor, leaves createComponent empty, so
    // test it before calling. Such a type can still serve as a Base.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    // Unchecked downcast: the component must really be a T.
    info.componentSelf = [](Component* c) -> void* { return static_cast<void*>(static_cast<T*>(c)); };
    TypeBuilder<T> b(TypeRegistry::Instance().Add(std::move(info)));
    if constexpr (std::is_base_of_v<Behaviour, T>) b.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    return b;
}

/// Registers a plain record type (data tables, saved records, nested values).
template <class T> TypeBuilder<T> RegisterRecord(const std::string& name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    // The shared_ptr<void> still destroys the object as a T, since make_shared fixed the deleter.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    return TypeBuilder<T>(TypeRegistry::Instance().Add(std::move(info)));
}

// Stores the names in the order given, which matters when two names share a value: the first is
// the one written out. Registering E again replaces the whole list.
template <class E> void RegisterEnum(std::initializer_list<std::pair<const char*, E>> values) {
    EnumInfo info;
    for (auto& [n, v] : values)
        info.values.emplace_back(n, static_cast<long long>(v));
    TypeRegistry::Instance().AddEnum(typeid(E), std::move(info));
}

} // namespace engine
