/*
 * Checks a content folder by loading its files through the shared AssetStore and gathering error
 * messages instead of stopping at the first. Run points the store at the folder, reads each JSON
 * file according to its top-level folder, applies the registered checks and finally follows the
 * chain of scenes from the project's first scene. Checks and required files sit in static
 * registries, so they must be added before Run is called. Run replaces the store's root while it
 * works, which empties the store's cache at both ends.
 */
#include "engine/assets/ContentValidator.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// A function-local static is built on first use, so checks can be registered from static
// initialisers whatever order those run in.
std::map<std::string, std::vector<ContentValidator::FolderCheck>>& FolderChecks() {
    static std::map<std::string, std::vector<ContentValidator::FolderCheck>> checks;
    return checks;
}

std::map<std::string, ContentValidator::SceneCheck>& SceneChecks() {
    static std::map<std::string, ContentValidator::SceneCheck> checks;
    return checks;
}

std::vector<std::string>& RequiredFiles() {
    static std::vector<std::string> files;
    return files;
}

// Searches to any depth and keeps repeats, because CollectIds needs to see each occurrence to
// report duplicates. A "UniqueID" whose value is not a string is searched like any other value.
void FindUniqueIds(const Json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "UniqueID" && it.value().is_string())
                out.push_back(it.value().get<std::string>());
            else
                FindUniqueIds(it.value(), out);
        }
    } else if (j.is_array()) {
        for (auto& e : j)
            FindUniqueIds(e, out);
    }
}

// `seen` maps each ID to the first place it was found and is shared by all scenes of a run, so a
// clash between two files is found as well as one within a file.
void CollectIds(const GameObject& g, const std::string& file, std::map<std::string, std::string>& seen,
                std::vector<std::string>& errors) {
    WriteContext ctx;
    ctx.root = g.Root();
    for (auto& c : g.Components()) {
        if (!TypeRegistry::Instance().Of(*c)) continue;
        std::vector<std::string> ids;
        // The IDs come from writing the live component back to JSON, so this needs no knowledge of
        // individual component types; unregistered ones were skipped above.
        FindUniqueIds(TypeRegistry::Instance().WriteComponent(*c, ctx), ids);
        for (auto& id : ids) {
            if (id.empty()) {
                errors.push_back(file + ": " + g.Path() + ": empty UniqueID");
                continue;
            }
            std::string here = file + ": " + g.Path();
            // emplace leaves an existing entry alone, so a third copy of an ID is still reported
            // against the first place.
            auto [it, fresh] = seen.emplace(id, here);
            if (!fresh) errors.push_back(here + ": duplicate UniqueID '" + id + "' (also at " + it->second + ")");
        }
    }
    for (auto& child : g.Children())
        CollectIds(*child, file, seen, errors);
}

/// Every scene the components of `object` (its children and the templates they use) load by
/// name, with the object path that names it.
void ScenesLoadedBy(const Json& object, const std::string& path, std::vector<std::string>& templatesSeen,
                    std::vector<std::pair<std::string, std::string>>& out) {
    if (!object.is_object()) return;
    std::string here = path;
    if (auto name = object.find("name"); name != object.end() && name->is_string())
        here = path.empty() ? name->get<std::string>() : path + "/" + name->get<std::string>();
    if (auto tpl = object.find("template"); tpl != object.end() && tpl->is_string()) {
        const std::string file = tpl->get<std::string>();
        // Marking a template before walking it stops templates that contain each other from
        // recursing forever. It also means a template used several times is reported only under
        // its first user.
        if (std::find(templatesSeen.begin(), templatesSeen.end(), file) == templatesSeen.end()) {
            templatesSeen.push_back(file);
            if (auto json = AssetStore::Instance().ReadJson(file);
                json && json->is_object() && json->contains("object"))
                ScenesLoadedBy((*json)["object"], here, templatesSeen, out);
        }
    }
    if (auto comps = object.find("components"); comps != object.end() && comps->is_array())
        for (const Json& c : *comps) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            if (const TypeInfo* type = TypeRegistry::Instance().Find(c["type"].get<std::string>()))
                for (const std::string& scene : type->loadsScenes)
                    out.emplace_back(scene, here + " (" + type->name + ")");
        }
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const Json& child : *children)
            ScenesLoadedBy(child, here, templatesSeen, out);
}

} // namespace

// Walks breadth-first from the first scene. The queue doubles as the list of scenes already
// reached: if A loads B and B loads A, it ends as A, B and the loop stops.
std::vector<std::string> ContentValidator::CheckSceneChain(const std::string& firstScene) {
    std::vector<std::string> errors;
    AssetStore& store = AssetStore::Instance();
    std::vector<std::string> queue{firstScene};
    // The queue grows inside the loop, so it is walked by index; push_back could invalidate
    // iterators.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        auto json = store.ReadJson("scenes/" + queue[i]);
        // A scene that does not parse is reported by whoever builds it; here only the chain counts.
        if (!json || !json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) continue;
        // FileOf has a value here because ReadJson has just read the same path.
        const std::string file = store.FileOf("scenes/" + queue[i])->string();
        std::vector<std::string> templatesSeen;
        std::vector<std::pair<std::string, std::string>> loaded;
        for (const Json& object : (*json)["objects"])
            ScenesLoadedBy(object, "", templatesSeen, loaded);
        for (auto& [scene, by] : loaded) {
            if (std::find(queue.begin(), queue.end(), scene) != queue.end()) continue;
            if (!store.FileOf("scenes/" + scene)) {
                const std::string error = file + ": " + by + ": loads scene '" + scene + "', which is missing";
                // A missing scene is never queued, so each object naming it gets here; the search
                // drops messages that are identical.
                if (std::find(errors.begin(), errors.end(), error) == errors.end()) errors.push_back(error);
                continue;
            }
            queue.push_back(scene);
        }
    }
    return errors;
}

void ContentValidator::AddFolderCheck(const std::string& folder, FolderCheck check) {
    // Checks add up per folder, so one registered twice runs twice.
    FolderChecks()[folder].push_back(std::move(check));
}

void ContentValidator::AddSceneCheck(const std::string& name, SceneCheck check) {
    SceneChecks()[name] = std::move(check); // by name, so registering twice adds nothing
}

// Visits a parent before its descendants using a stack instead of recursion. Siblings come out
// last first: roots A (with children B, C) and D are visited as D, A, C, B.
void ContentValidator::ForEachObject(const std::vector<std::unique_ptr<GameObject>>& roots,
                                     const std::function<void(const GameObject&)>& visit) {
    std::vector<const GameObject*> open;
    for (auto& r : roots)
        open.push_back(r.get());
    while (!open.empty()) {
        const GameObject* g = open.back();
        open.pop_back();
        visit(*g);
        for (auto& child : g->Children())
            open.push_back(child.get());
    }
}

void ContentValidator::RequireFile(const std::string& path) {
    auto& files = RequiredFiles();
    if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
}

// Scope::Everything adds the required files, the "Datas" and other folders, and the scene chain.
// Any other scope covers just scenes, templates and GUI.
std::vector<std::string> ContentValidator::Run(Scope scope) {
    std::vector<std::string> errors;
    AssetStore& store = AssetStore::Instance();
    // This must be a copy, since Root() returns a reference to the value SetRoot is about to
    // overwrite.
    std::filesystem::path savedRoot = store.Root();
    store.SetRoot(root_);

    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
        errors.push_back(root_.string() + ": content folder not found");
        // The early exit has to restore the root too, or the store would stay on a folder that
        // does not exist.
        store.SetRoot(savedRoot);
        return errors;
    }
    const bool everything = scope == Scope::Everything;
    for (auto& req : RequiredFiles())
        if (everything && !store.FileOf(req))
            errors.push_back((root_ / (req + ".json")).string() + ": required file is missing");

    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::recursive_directory_iterator(root_, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the messages in a stable order and fixes which
    // file counts as the first holder of a duplicated ID.
    std::sort(files.begin(), files.end());

    std::map<std::string, std::string> uniqueIds;
    for (auto& file : files) {
        // "<root>/scenes/town/inn.json" becomes the content path "scenes/town/inn" with folder
        // "scenes"; a file directly under the root gets an empty folder name.
        std::string rel = std::filesystem::relative(file, root_).replace_extension().generic_string();
        std::string folder = rel.find('/') == std::string::npos ? "" : rel.substr(0, rel.find('/'));
        if (!everything && folder != "scenes" && folder != "templates" && folder != "GUI") continue;
        std::string err;
        auto json = store.ReadJson(rel, &err);
        if (!json) {
            errors.push_back(err);
            continue;
        }
        LoadContext ctx;
        ctx.file = file.string();
        if (folder == "scenes") {
            if (!json->is_object() || !json->contains("objects")) {
                errors.push_back(ctx.file + ": a scene needs \"objects\"");
                continue;
            }
            std::vector<std::unique_ptr<GameObject>> roots;
            ObjectIO::ReadObjects((*json)["objects"], roots, ctx);
            for (auto& r : roots)
                CollectIds(*r, ctx.file, uniqueIds, errors);
            // Scene checks run even if reading recorded errors, so they can be given an incomplete
            // set of roots.
            for (auto& [name, check] : SceneChecks())
                check(ctx.file, roots, errors);
        } else if (folder == "templates" || folder == "GUI") {
            if (!json->is_object() || !json->contains("object")) {
                errors.push_back(ctx.file + ": a template needs an \"object\"");
                continue;
            }
            // The tree is not kept; the read is done for the errors it leaves in ctx.
            ObjectIO::ReadRoot((*json)["object"], ctx);
        } else if (folder == "Datas") {
            const TypeInfo* type = nullptr;
            std::string e;
            // An asset already loaded through another file's reference is answered from the cache,
            // with the same error text if it failed.
            if (!store.LoadAny(rel, &type, &e)) errors.push_back(e);
        }
        for (auto& e : ctx.errors)
            errors.push_back(e);
        // Reached only by files that parsed and had the required top-level key, since the cases
        // above skip to the next file.
        if (auto it = FolderChecks().find(folder); it != FolderChecks().end())
            for (auto& check : it->second)
                check(file.string(), *json, errors);
    }
    // The chain check reads through the store, so it must finish before the root is put back.
    if (everything)
        if (auto project = store.ReadJson("project");
            project && project->is_object() && project->contains("firstScene") && (*project)["firstScene"].is_string())
            for (auto& e : CheckSceneChain((*project)["firstScene"].get<std::string>()))
                errors.push_back(e);
    store.SetRoot(savedRoot);
    return errors;
}

} // namespace engine
