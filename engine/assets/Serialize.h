/*
 * Converts field values to and from JSON, choosing the form by the C++ type at compile time.
 * ReadValue and WriteValue are each a chain of type tests that recurses into vectors and passes
 * registered classes to the TypeRegistry, which works through their fields. Wrong input is
 * reported in the LoadContext instead of being returned or thrown. References to objects by path
 * are only queued while reading; they stay unset until the context's queue is resolved against the
 * finished objects.
 */
#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Hooks the asset store provides (defined in AssetStore.cpp).
/// Root of a loaded template by path ("templates/Crate"), or null with an error in ctx.
GameObject* ResolveTemplateRef(const std::string& path, LoadContext& ctx);
/// The asset or "path#ID" record as a pointer of `type`, or null with an error in ctx.
std::shared_ptr<void> ResolveAssetRef(const std::string& path, std::type_index type, LoadContext& ctx);
/// The path a template root was loaded from, or empty.
std::string TemplatePathOf(const GameObject* root);
/// Path of `g` for a reference written inside ctx (relative to the file's roots), or empty.
std::string RefPathFor(const GameObject* g, const WriteContext& ctx);

// These traits let the chains below recognise a template whatever its argument, which is_same
// cannot do. They match the exact type only, not classes derived from it.
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

inline const char* JsonKind(const Json& j) {
    return j.type_name();
}

template <class T> void ReadValue(T& out, const Json& j, LoadContext& ctx);
template <class T> Json WriteValue(const T& v, WriteContext& ctx);
// More specialised than the general templates, so these are chosen for AssetRef fields and for
// AssetRef elements of a vector.
template <class T> void ReadValue(AssetRef<T>& out, const Json& j, LoadContext& ctx);
template <class T> Json WriteValue(const AssetRef<T>& v, WriteContext& ctx);

namespace detail {

// Needs exactly N numbers. Values are stored as they are checked, so [1, "x", 3] sets the first
// float and then fails at index 1. `out` must point to N floats in a row.
template <int N> bool ReadFloats(float* out, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) {
        ctx.Error("expected an array of " + std::to_string(N) + " numbers, got " + j.dump());
        return false;
    }
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) {
            ctx.Error("expected a number at index " + std::to_string(i));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

// Accepts null, a path, a template or the id of a live object. A path has to wait, since its
// target may not be built yet; the other forms are settled at once.
template <class T> void ReadRef(Ref<T>& out, const Json& j, LoadContext& ctx) {
    // Holds the address of the field, so the field must not move or die before the queue is
    // resolved.
    auto assign = [&out](GameObject* g) -> bool {
        if constexpr (std::is_same_v<T, GameObject>) {
            out.Reset(g);
            return true;
        } else {
            T* c = g ? g->GetComponent<T>() : nullptr;
            out.Reset(c);
            return c != nullptr;
        }
    };
    if (j.is_null()) {
        out.Reset();
    } else if (j.is_string()) {
        // `ctx.where` is copied because it will have moved on by the time the path is looked up.
        ctx.refs.push_back({j.get<std::string>(), ctx.where, assign});
    } else if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        GameObject* root = ResolveTemplateRef(j["template"].get<std::string>(), ctx);
        // A null root has already been reported by ResolveTemplateRef, so only a missing component
        // is reported here.
        if (root && !assign(root))
            ctx.Error("template '" + j["template"].get<std::string>() + "' lacks the referenced component");
    } else if (j.is_object() && j.contains("$instance") && j["$instance"].is_number_unsigned()) {
        // An id that finds nothing, or an object of the wrong type, empties the reference without
        // an error.
        Object* o = Object::FromInstanceId(j["$instance"].get<std::uint64_t>());
        if constexpr (std::is_same_v<T, GameObject>) {
            out.Reset(dynamic_cast<GameObject*>(o));
        } else {
            // WriteRef stores the component's own id, so the direct cast comes first; the id of a
            // GameObject also works, through its component.
            T* t = dynamic_cast<T*>(o);
            if (!t)
                if (auto* g = dynamic_cast<GameObject*>(o)) t = g->GetComponent<T>();
            out.Reset(t);
        }
    } else {
        ctx.Error("expected an object path, {\"template\": path} or null, got " + j.dump());
    }
}

// Tries the most portable form first: a path within the written tree, then the template's path,
// and last the id of the live object, which only means something while that object exists.
template <class T> Json WriteRef(const Ref<T>& r, WriteContext& ctx) {
    T* t = r.Get();
    if (!t) return nullptr;
    const GameObject* g;
    if constexpr (std::is_same_v<T, GameObject>)
        g = t;
    else
        g = &t->gameObject();
    std::string path = RefPathFor(g, ctx);
    if (!path.empty()) return path;
    std::string tpl = TemplatePathOf(g);
    if (!tpl.empty()) return Json{{"template", tpl}};
    return Json{{"$instance", static_cast<const Object*>(t)->InstanceId()}};
}

} // namespace detail

// The order of the tests matters: bool also counts as arithmetic, and strings, vectors, references
// and pointers are classes too, so each must come before the broader test. In the bool, enum,
// number and string branches a wrong kind of value is reported and `out` keeps what it had.
template <class T> void ReadValue(T& out, const Json& j, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number_integer())
            out = j.get<long long>() != 0;
        else
            ctx.Error(std::string("expected a bool, got ") + JsonKind(j));
    } else if constexpr (std::is_enum_v<T>) {
        const EnumInfo* info = TypeRegistry::Instance().FindEnum(typeid(T));
        // Numbers are taken as they are, without a check against the registered names; WriteValue
        // produces them for values that have no name.
        if (j.is_number_integer()) {
            out = static_cast<T>(j.get<long long>());
        } else if (j.is_string() && info) {
            if (const long long* v = info->ValueOf(j.get<std::string>()))
                out = static_cast<T>(*v);
            else
                ctx.Error("unknown enum value '" + j.get<std::string>() + "'");
        } else {
            ctx.Error(std::string("expected an enum name, got ") + JsonKind(j));
        }
    } else if constexpr (std::is_arithmetic_v<T>) {
        // An integer field refuses anything written as a float, even 2.0, while a floating-point
        // field takes both.
        if (j.is_number() && (std::is_floating_point_v<T> || !j.is_number_float()))
            out = j.get<T>();
        else
            ctx.Error(std::string("expected a number, got ") + JsonKind(j));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            ctx.Error(std::string("expected a string, got ") + JsonKind(j));
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        detail::ReadFloats<2>(&out.x, j, ctx);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        detail::ReadFloats<3>(&out.x, j, ctx);
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        detail::ReadFloats<4>(&out.x, j, ctx);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        // Read into a local first, so that a failure partway leaves the rotation untouched.
        glm::vec3 e(0.0f);
        if (detail::ReadFloats<3>(&e.x, j, ctx)) out = Transform::EulerToQuat(e);
    } else if constexpr (std::is_same_v<T, Color>) {
        if (j.is_string()) {
            if (auto c = Color::FromHex(j.get<std::string>()))
                out = *c;
            else
                ctx.Error("malformed colour '" + j.get<std::string>() + "'");
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // Alpha starts at 1, so [1, 0, 0] gives opaque red.
            float c[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < j.size(); ++i)
                c[i] = j[i].is_number() ? j[i].get<float>() : 0.0f;
            out = Color{c[0], c[1], c[2], c[3]};
        } else {
            ctx.Error("expected a colour \"#RRGGBB[AA]\" or [r,g,b(,a)]");
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            ctx.Error(std::string("expected an array, got ") + JsonKind(j));
            return;
        }
        out.clear();
        // Sized once before any element is read. Growing the vector inside the loop could move
        // elements whose addresses are already held by queued references.
        out.resize(j.size());
        std::string where = ctx.where;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Adds the index for messages, so the third element of "items" is reported as
            // "items[2]".
            ctx.where = where + "[" + std::to_string(i) + "]";
            ReadValue(out[i], j[i], ctx);
        }
        ctx.where = where;
    } else if constexpr (IsRef<T>::value) {
        detail::ReadRef(out, j, ctx);
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (j.is_null()) {
            out.reset();
            return;
        }
        // The field's declared type is the default; "$type" names another registered type, usually
        // one derived from it.
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(E));
        if (j.is_object() && j.contains("$type") && j["$type"].is_string()) {
            info = TypeRegistry::Instance().Find(j["$type"].get<std::string>());
            if (!info) {
                ctx.Error("unknown record type '" + j["$type"].get<std::string>() + "'");
                return;
            }
        }
        if (!info || !info->createRecord) {
            ctx.Error(std::string("record type not registered: ") + typeid(E).name());
            return;
        }
        std::shared_ptr<void> raw = info->createRecord();
        // A base part may lie at a different address than the whole record, so the pointer has to
        // be converted. Null means the named type cannot stand in for E.
        void* asE = info->CastTo(raw.get(), typeid(E));
        if (!asE) {
            ctx.Error("record type '" + info->name + "' does not fit this field");
            return;
        }
        // Fields are read through the record's own pointer, not the converted one, because `info`
        // describes the record's type.
        TypeRegistry::Instance().ReadFields(*info, raw.get(), j, ctx);
        // Kept together with its real type, since the void pointer alone would not tell a later
        // lookup what it is.
        if (j.is_object() && j.contains("ID") && j["ID"].is_string())
            ctx.records.push_back({j["ID"].get<std::string>(), {raw, info}});
        // Shares ownership with `raw` while pointing at the E part, so the record is still
        // destroyed as the type it was created with.
        out = std::shared_ptr<E>(raw, static_cast<E*>(asE));
    } else if constexpr (std::is_class_v<T>) {
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(T));
        if (!info) {
            ctx.Error(std::string("record type not registered: ") + typeid(T).name());
            return;
        }
        TypeRegistry::Instance().ReadFields(*info, &out, j, ctx);
    } else {
        // The condition depends on T, so it fails only for a type that really reaches this branch.
        static_assert(sizeof(T) == 0, "type cannot be read from content");
    }
}

template <class T> void ReadValue(AssetRef<T>& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) {
        ctx.Error("expected an asset path");
        return;
    }
    // Stored before the lookup, so the path survives, and can be written back, even when the asset
    // cannot be resolved.
    out.path = j.get<std::string>();
    // The cast from void checks nothing; it is correct only because the lookup is asked for a
    // pointer of exactly type T.
    out.asset = std::static_pointer_cast<T>(ResolveAssetRef(out.path, typeid(T), ctx));
}

template <class T> Json WriteValue(const AssetRef<T>& v, WriteContext&) {
    if (v.path.empty()) return nullptr;
    return v.path;
}

// Mirrors ReadValue, so each form written here is one that it accepts. The context matters only to
// references, which need to know the tree being written.
template <class T> Json WriteValue(const T& v, WriteContext& ctx) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_enum_v<T>) {
        const EnumInfo* info = TypeRegistry::Instance().FindEnum(typeid(T));
        // A value without a registered name is written as its number.
        if (info)
            if (const std::string* n = info->NameOf(static_cast<long long>(v))) return *n;
        return static_cast<long long>(v);
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return Json::array({v.x, v.y});
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return Json::array({v.x, v.y, v.z});
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return Json::array({v.x, v.y, v.z, v.w});
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        glm::vec3 e = Transform::QuatToEuler(v);
        return Json::array({e.x, e.y, e.z});
    } else if constexpr (std::is_same_v<T, Color>) {
        return v.ToHex();
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(WriteValue(e, ctx));
        return a;
    } else if constexpr (IsRef<T>::value) {
        return detail::WriteRef(v, ctx);
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (!v) return nullptr;
        // For a polymorphic E this finds the type of the actual object, not just the declared one.
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(*v));
        const void* self = v.get();
        // Gives the address of the complete object, which is what that type's field list expects.
        if constexpr (std::is_polymorphic_v<E>) self = dynamic_cast<const void*>(v.get());
        // The actual type is not registered, so only the fields known for E are written, through
        // the E pointer again.
        if (!info) {
            info = TypeRegistry::Instance().Find(typeid(E));
            self = v.get();
        }
        if (!info) return nullptr;
        Json j = TypeRegistry::Instance().WriteFields(*info, self, ctx);
        // Written only when the type differs from the field's own, because the reader assumes E
        // when "$type" is missing.
        if (info->type != std::type_index(typeid(E))) j["$type"] = info->name;
        return j;
    } else if constexpr (std::is_class_v<T>) {
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(T));
        if (!info) return nullptr;
        return TypeRegistry::Instance().WriteFields(*info, &v, ctx);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be written to content");
    }
}

} // namespace engine
