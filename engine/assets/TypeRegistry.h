#pragma once

#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

/// One reflected field: reads and writes the member of an object of the owning type.
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* self, WriteContext& ctx)> write;
};

/// A registered component or record type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::vector<FieldInfo> fields;
    /// Scenes a component of this type loads by name, so a start-up check can follow the chain.
    std::vector<std::string> loadsScenes;
    /// Component types: a new instance.
    std::function<std::unique_ptr<Component>()> createComponent;
    /// The component as a pointer to the registered type (what field functions expect).
    std::function<void*(Component*)> componentSelf;
    /// Record types: a new instance held as shared_ptr<T>.
    std::function<std::shared_ptr<void>()> createRecord;
    /// Casts from this type to each registered base (transitively), by base type.
    std::vector<std::pair<std::type_index, std::function<void*(void*)>>> upcasts;

    const FieldInfo* Field(std::string_view n) const;
    /// `self` (pointing at this type) seen as `base`, or null when unrelated.
    void* CastTo(void* self, std::type_index base) const;
};

/// Enum names for content: read by name (or number), written by name.
struct EnumInfo {
    std::vector<std::pair<std::string, long long>> values;
    const std::string* NameOf(long long v) const;
    const long long* ValueOf(std::string_view n) const;
};

/// Every type content can name. Modules register theirs in an explicit Register*Types()
/// function, called once at start-up (static registration would be dropped by the linker).
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// The registered type of a live component (most derived registered), or null.
    const TypeInfo* Of(const Component& c) const;
    std::vector<const TypeInfo*> All() const;

    void AddEnum(std::type_index type, EnumInfo info) { enums_[type] = std::move(info); }
    const EnumInfo* FindEnum(std::type_index type) const;

    /// Reads `json` into a component (fields only); unknown fields are errors in strict mode.
    bool ReadComponent(Component& c, const Json& json, LoadContext& ctx) const;
    Json WriteComponent(const Component& c, WriteContext& ctx) const;
    /// Reads a record of registered type `info` at `self`.
    bool ReadFields(const TypeInfo& info, void* self, const Json& json, LoadContext& ctx) const;
    Json WriteFields(const TypeInfo& info, const void* self, WriteContext& ctx) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

} // namespace engine
