/*
 * Holds the registered types and enums, and moves objects to and from JSON through their field
 * functions. A component is looked up by its run-time type, converted to a pointer to that type,
 * and then handled field by field like a record. Problems in the JSON are collected in the
 * LoadContext instead of stopping the read, so one pass can report several.
 */
#include "engine/assets/TypeRegistry.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

// Joins the parts that are present, e.g. "a.json: Tank.capacity: message"; an empty file or where
// leaves no stray separator.
void LoadContext::Error(const std::string& message) {
    std::string line = file;
    if (!where.empty()) line += (line.empty() ? "" : ": ") + where;
    line += (line.empty() ? "" : ": ") + message;
    errors.push_back(std::move(line));
}

std::string LoadContext::ErrorText() const {
    std::string out;
    for (auto& e : errors) {
        if (!out.empty()) out += "\n";
        out += e;
    }
    return out;
}

const FieldInfo* TypeInfo::Field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// One pass is enough because Base flattens the whole chain into upcasts.
void* TypeInfo::CastTo(void* self, std::type_index base) const {
    if (base == type) return self;
    for (auto& [t, cast] : upcasts)
        if (t == base) return cast(self);
    return nullptr;
}

// With aliases of one value, the first registered name is returned.
const std::string* EnumInfo::NameOf(long long v) const {
    for (auto& [n, x] : values)
        if (x == v) return &n;
    return nullptr;
}

const long long* EnumInfo::ValueOf(std::string_view n) const {
    for (auto& [name, x] : values)
        if (name == n) return &x;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Registering twice (several worlds in one process) replaces the earlier entry.
    if (auto it = byName_.find(info.name); it != byName_.end()) {
        *it->second = std::move(info);
        // The same name may now stand for another C++ type, so the type index is set again.
        byType_[it->second->type] = it->second;
        return *it->second;
    }
    // Held by unique_ptr so that entries keep their address when the vector grows; both maps and
    // the builders rely on it.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* t = types_.back().get();
    byName_[t->name] = t;
    byType_[t->type] = t;
    return *t;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Matches the exact run-time type: an unregistered subclass of a registered component gives null.
const TypeInfo* TypeRegistry::Of(const Component& c) const {
    return Find(std::type_index(typeid(c)));
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_)
        out.push_back(t.get());
    return out;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

bool TypeRegistry::ReadFields(const TypeInfo& info, void* self, const Json& json, LoadContext& ctx) const {
    if (!json.is_object()) {
        ctx.Error("expected an object for " + info.name);
        return false;
    }
    // Success means that this call added no errors, nested reads included; earlier ones in ctx do
    // not count.
    std::size_t before = ctx.errors.size();
    std::string where = ctx.where;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "$type") continue;
        const FieldInfo* f = info.Field(key);
        if (!f) {
            // Outside strict mode unknown keys are skipped silently. Fields absent from the JSON
            // keep their current value.
            if (ctx.strict) {
                // Drops the previous field's path, so the error points at the object itself.
                ctx.where = where;
                ctx.Error("unknown field '" + key + "' of " + info.name);
            }
            continue;
        }
        // At the top level this gives "Tank.capacity"; inside a field it grows to "Tank.gun:
        // Gun.power".
        ctx.where = where.empty() ? info.name + "." + key : where + ": " + info.name + "." + key;
        f->read(self, it.value(), ctx);
    }
    ctx.where = where;
    return ctx.errors.size() == before;
}

Json TypeRegistry::WriteFields(const TypeInfo& info, const void* self, WriteContext& ctx) const {
    Json j = Json::object();
    for (auto& f : info.fields)
        j[f.name] = f.write(self, ctx);
    return j;
}

bool TypeRegistry::ReadComponent(Component& c, const Json& json, LoadContext& ctx) const {
    const TypeInfo* info = Of(c);
    if (!info) {
        ctx.Error("component type not registered");
        return false;
    }
    return ReadFields(*info, info->componentSelf(&c), json, ctx);
}

Json TypeRegistry::WriteComponent(const Component& c, WriteContext& ctx) const {
    const TypeInfo* info = Of(c);
    if (!info) return Json::object();
    Json j = Json::object();
    j["type"] = info->name;
    // The const_cast only satisfies componentSelf's signature; the write functions receive a const
    // pointer.
    Json fields = WriteFields(*info, info->componentSelf(const_cast<Component*>(&c)), ctx);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        j[it.key()] = it.value();
    return j;
}

} // namespace engine
