/*
 * Builds object trees from JSON, writes them back, and clones by doing both in turn. Reading has
 * two stages: ReadObject builds the tree recursively while reference fields queue up in the shared
 * LoadContext, then ResolveRefs looks up their paths once the roots exist. Problems are collected
 * in the context and reading mostly carries on, so one pass can report several. The Instantiate
 * functions hand finished clones to the world, and the scene loader feeds whole files through
 * ReadObjects.
 */
#include "engine/assets/ObjectIO.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Serialize.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// ReadObject reports keys outside this list as errors, so a new key must be added here as well as
// where it is read. "comment" is accepted but its value is not used.
const char* kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position",  "rotation",
                             "scale", "components", "children", "template", "overrides", "comment"};

bool IsObjectKey(const std::string& k) {
    for (const char* o : kObjectKeys)
        if (k == o) return true;
    return false;
}

// A part that is absent is left alone, which is how a template instance keeps the template's pose
// where the file gives none.
void ReadPose(GameObject& g, const Json& j, LoadContext& ctx) {
    Transform& t = g.transform();
    if (j.contains("position")) {
        glm::vec3 p(0.0f);
        ReadValue(p, j["position"], ctx);
        t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        glm::quat q(1, 0, 0, 0);
        ReadValue(q, j["rotation"], ctx);
        t.SetLocalRotation(q);
    }
    if (j.contains("scale")) {
        glm::vec3 s(1.0f);
        // A single number scales evenly: 2 becomes (2, 2, 2).
        if (j["scale"].is_number())
            s = glm::vec3(j["scale"].get<float>());
        else
            ReadValue(s, j["scale"], ctx);
        t.SetLocalScale(s);
    }
}

void ReadHeader(GameObject& g, const Json& j, LoadContext& ctx) {
    if (j.contains("tag")) {
        std::string tag;
        ReadValue(tag, j["tag"], ctx);
        g.SetTag(tag);
    }
    if (j.contains("layer")) {
        int layer = 0;
        ReadValue(layer, j["layer"], ctx);
        if (layer < 0 || layer > 31) ctx.Error("layer must be 0..31");
        g.SetLayer(layer);
    }
    if (j.contains("active")) {
        bool active = true;
        ReadValue(active, j["active"], ctx);
        g.SetActive(active);
    }
    ReadPose(g, j, ctx);
}

// Edits components that the target already has; it adds none. An unknown child or component is
// reported and the remaining overrides still apply.
void ApplyOverrides(GameObject& root, const Json& overrides, LoadContext& ctx) {
    if (!overrides.is_object()) {
        ctx.Error("\"overrides\" must map child paths to component fields");
        return;
    }
    std::string where = ctx.where;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        GameObject* target = it.key().empty() ? &root : root.FindChild(it.key());
        if (!target) {
            ctx.Error("override names no child '" + it.key() + "'");
            continue;
        }
        if (!it.value().is_object()) continue;
        for (auto c = it.value().begin(); c != it.value().end(); ++c) {
            const TypeInfo* info = TypeRegistry::Instance().Find(c.key());
            Component* comp = nullptr;
            // Compares the exact dynamic type, so naming a base class does not match a derived
            // component. If the object has several of the type, the last one is used.
            if (info)
                for (auto& owned : target->Components())
                    if (std::type_index(typeid(*owned)) == info->type) comp = owned.get();
            if (!comp) {
                ctx.Error("override names no component '" + c.key() + "' on '" + target->Path() + "'");
                continue;
            }
            ctx.where = target->Path();
            TypeRegistry::Instance().ReadFields(*info, info->componentSelf(comp), c.value(), ctx);
            ctx.where = where;
        }
    }
}

// A bad entry is reported and skipped, and the entries after it are still read.
void ReadComponents(GameObject& g, const Json& comps, LoadContext& ctx, const std::string& path) {
    if (!comps.is_array()) ctx.Error("\"components\" must be an array");
    // The array test is repeated in the condition because the error above does not return, and
    // indexing a non-array by number is an error in nlohmann.
    for (std::size_t i = 0; comps.is_array() && i < comps.size(); ++i) {
        const Json& cj = comps[i];
        // Set again for each entry, so that its errors start from this object's path.
        ctx.where = path;
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.Error("component " + std::to_string(i) + " needs a \"type\"");
            continue;
        }
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
        // The registry also holds record types, so finding the name is not enough: the type must
        // be a component that can be created.
        if (!info || !info->isComponent || !info->createComponent) {
            ctx.Error("unknown component type '" + typeName + "'");
            continue;
        }
        Component* c = g.AttachComponent(info->createComponent());
        TypeRegistry::Instance().ReadFields(*info, info->componentSelf(c), cj, ctx);
    }
}

} // namespace

// Returns null when `j` is not an object or its template fails to load. Other problems still give
// an object, so callers must look at the context's errors as well. `ctx.where` is put back for the
// caller.
std::unique_ptr<GameObject> ObjectIO::ReadObject(const Json& j, LoadContext& ctx, const std::string& parentPath) {
    if (!j.is_object()) {
        ctx.where = parentPath;
        ctx.Error("an object must be a JSON object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
    // The path for messages: "Shelf 1" below "Room" becomes "Room/Shelf 1".
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string savedWhere = ctx.where;
    ctx.where = path;

    std::unique_ptr<GameObject> g;
    if (j.contains("template")) {
        std::string tplPath;
        ReadValue(tplPath, j["template"], ctx);
        std::string err;
        GameObject* tpl = AssetStore::Instance().LoadTemplate(tplPath, &err);
        if (!tpl) {
            ctx.Error("template '" + tplPath + "': " + err);
            ctx.where = savedWhere;
            return nullptr;
        }
        // Working on a clone leaves the loaded template unchanged. Clone resolves the template's
        // inner references in a context of its own, so the renaming below cannot break them.
        g = Clone(*tpl);
        // Without a "name" key the template's name stays; `name` would hold only the fallback.
        if (j.contains("name")) g->SetName(name);
        ReadHeader(*g, j, ctx);
        // Applied before this file's own components and children are added, so overrides can reach
        // only what came from the template.
        if (j.contains("overrides")) ApplyOverrides(*g, j["overrides"], ctx);
    } else {
        g = std::make_unique<GameObject>(name);
        ReadHeader(*g, j, ctx);
    }
    // On a template instance these come in addition to the template's own.
    if (j.contains("components")) ReadComponents(*g, j["components"], ctx, path);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!IsObjectKey(it.key())) {
            ctx.where = path;
            ctx.Error("unknown object key '" + it.key() + "'");
        }
    }
    if (j.contains("children")) {
        const Json& children = j["children"];
        if (!children.is_array()) ctx.Error("\"children\" must be an array");
        for (std::size_t i = 0; children.is_array() && i < children.size(); ++i) {
            auto child = ReadObject(children[i], ctx, path);
            // The error is already recorded; the other children are still read.
            if (!child) continue;
            g->AddChild(std::move(child));
        }
    }
    ctx.where = savedWhere;
    return g;
}

// Splits each path at its first slash: "Room/Shelf 1" picks the root "Room" and asks it for "Shelf
// 1". A path with no slash means the root itself. Must run while the fields that the queued
// entries point to still exist.
void ObjectIO::ResolveRefs(LoadContext& ctx, const std::vector<GameObject*>& roots) {
    for (auto& ref : ctx.refs) {
        auto slash = ref.path.find('/');
        std::string head = ref.path.substr(0, slash);
        GameObject* found = nullptr;
        for (GameObject* r : roots) {
            if (r->Name() != head) continue;
            found = slash == std::string::npos ? r : r->FindChild(ref.path.substr(slash + 1));
            // Roots may share a name, so the search goes on until one of them has the child.
            if (found) break;
        }
        std::string saved = ctx.where;
        // The place saved when the field was read, so that the message names the field and not
        // wherever reading ended.
        ctx.where = ref.where;
        if (!found)
            ctx.Error("broken reference '" + ref.path + "'");
        else if (!ref.assign(found))
            ctx.Error("'" + ref.path + "' lacks the referenced component");
        ctx.where = saved;
    }
    ctx.refs.clear();
}

bool ObjectIO::ReadObjects(const Json& objects, std::vector<std::unique_ptr<GameObject>>& roots, LoadContext& ctx) {
    if (!objects.is_array()) {
        ctx.Error("\"objects\" must be an array");
        return false;
    }
    // Moving a unique_ptr does not move its object, so these pointers stay good after the push
    // into `roots`. Only objects built by this call are searched for references.
    std::vector<GameObject*> raw;
    for (const Json& o : objects) {
        auto g = ReadObject(o, ctx, "");
        if (!g) continue;
        raw.push_back(g.get());
        roots.push_back(std::move(g));
    }
    ResolveRefs(ctx, raw);
    return ctx.Ok();
}

// References can name only this root or something below it. Errors do not make the result null, so
// check the context too.
std::unique_ptr<GameObject> ObjectIO::ReadRoot(const Json& object, LoadContext& ctx) {
    auto g = ReadObject(object, ctx, "");
    if (g) ResolveRefs(ctx, {g.get()});
    return g;
}

// Name and pose are written every time; tag, layer and active only when they differ from
// "Untagged", 0 and true.
Json ObjectIO::WriteObject(const GameObject& g, WriteContext& ctx) {
    Json j = Json::object();
    j["name"] = g.Name();
    if (g.Tag() != "Untagged") j["tag"] = g.Tag();
    if (g.Layer() != 0) j["layer"] = g.Layer();
    if (!g.ActiveSelf()) j["active"] = false;
    const Transform& t = g.transform();
    j["position"] = WriteValue(t.LocalPosition(), ctx);
    j["rotation"] = WriteValue(t.LocalRotation(), ctx);
    j["scale"] = WriteValue(t.LocalScale(), ctx);
    Json comps = Json::array();
    for (auto& c : g.Components()) {
        if (!TypeRegistry::Instance().Of(*c)) continue; // runtime-only helpers are not copied
        comps.push_back(TypeRegistry::Instance().WriteComponent(*c, ctx));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    for (auto& child : g.Children())
        children.push_back(WriteObject(*child, ctx));
    j["children"] = std::move(children);
    return j;
}

std::unique_ptr<GameObject> ObjectIO::Clone(const GameObject& original) {
    WriteContext wctx;
    // Marks the original as the base for reference paths, so that a reference inside the tree is
    // written as a path and resolves to the copy's own object.
    wctx.root = &original;
    Json j = WriteObject(original, wctx);
    LoadContext ctx;
    ctx.file = "clone of " + original.Name();
    auto copy = ReadRoot(j, ctx);
    // Errors are logged, yet the copy is still returned, possibly with some fields unset.
    for (auto& e : ctx.errors)
        Log::Error(e);
    return copy;
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    World* w = World::Current();
    if (!w) return nullptr;
    auto copy = ObjectIO::Clone(original);
    if (!copy) return nullptr;
    copy->SetActive(original.ActiveSelf());
    return w->Adopt(std::move(copy), parent);
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    World* w = World::Current();
    if (!w) return nullptr;
    auto copy = ObjectIO::Clone(original);
    if (!copy) return nullptr;
    // Pose is set before the creation steps so Awake sees where the object is.
    if (parent) {
        // Converts the world pose to the parent's space. With an unrotated, unscaled parent at
        // (10, 0, 0), a position of (12, 0, 0) becomes (2, 0, 0). Local scale is not adjusted, so
        // the parent's scale still affects the clone.
        glm::mat4 inv = parent->transform().WorldToLocalMatrix();
        copy->transform().SetLocalPosition(glm::vec3(inv * glm::vec4(position, 1.0f)));
        copy->transform().SetLocalRotation(glm::inverse(parent->transform().Rotation()) * rotation);
    } else {
        copy->transform().SetLocalPosition(position);
        copy->transform().SetLocalRotation(rotation);
    }
    return w->Adopt(std::move(copy), parent);
}

GameObject* InstantiateTemplate(const std::string& path, GameObject* parent) {
    std::string err;
    GameObject* tpl = AssetStore::Instance().LoadTemplate(path, &err);
    if (!tpl) {
        Log::Errorf("Template '{}' could not be loaded: {}", path, err);
        return nullptr;
    }
    return Instantiate(*tpl, parent);
}

void InstallSceneLoader() {
    World* w = World::Current();
    if (!w) return;
    w->Scenes().SetExists(
        [](const std::string& name) { return AssetStore::Instance().FileOf("scenes/" + name).has_value(); });
    w->Scenes().SetLoader(
        [](const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
            auto json = AssetStore::Instance().ReadJson("scenes/" + name, &error);
            if (!json) return false;
            LoadContext ctx;
            // The dereference counts on ReadJson having just read the same path.
            ctx.file = AssetStore::Instance().FileOf("scenes/" + name)->string();
            if (!json->is_object() || !json->contains("objects")) {
                error = ctx.file + ": a scene needs \"objects\"";
                return false;
            }
            if (!ObjectIO::ReadObjects((*json)["objects"], roots, ctx)) {
                error = ctx.ErrorText();
                // Objects built before the error are dropped, so a failed load hands over no
                // partial scene.
                roots.clear();
                return false;
            }
            return true;
        });
}

} // namespace engine
