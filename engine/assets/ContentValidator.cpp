#include "engine/assets/ContentValidator.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

std::map<std::string, std::vector<ContentValidator::FolderCheck>>& FolderChecks() {
    static std::map<std::string, std::vector<ContentValidator::FolderCheck>> checks;
    return checks;
}

std::vector<std::string>& RequiredFiles() {
    static std::vector<std::string> files;
    return files;
}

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

void CollectIds(const GameObject& g, const std::string& file, std::map<std::string, std::string>& seen,
                std::vector<std::string>& errors) {
    WriteContext ctx;
    ctx.root = g.Root();
    for (auto& c : g.Components()) {
        if (!TypeRegistry::Instance().Of(*c)) continue;
        std::vector<std::string> ids;
        FindUniqueIds(TypeRegistry::Instance().WriteComponent(*c, ctx), ids);
        for (auto& id : ids) {
            if (id.empty()) {
                errors.push_back(file + ": " + g.Path() + ": empty UniqueID");
                continue;
            }
            std::string here = file + ": " + g.Path();
            auto [it, fresh] = seen.emplace(id, here);
            if (!fresh) errors.push_back(here + ": duplicate UniqueID '" + id + "' (also at " + it->second + ")");
        }
    }
    for (auto& child : g.Children())
        CollectIds(*child, file, seen, errors);
}

} // namespace

void ContentValidator::AddFolderCheck(const std::string& folder, FolderCheck check) {
    FolderChecks()[folder].push_back(std::move(check));
}

void ContentValidator::RequireFile(const std::string& path) {
    auto& files = RequiredFiles();
    if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
}

std::vector<std::string> ContentValidator::Run(Scope scope) {
    std::vector<std::string> errors;
    AssetStore& store = AssetStore::Instance();
    std::filesystem::path savedRoot = store.Root();
    store.SetRoot(root_);

    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
        errors.push_back(root_.string() + ": content folder not found");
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
    std::sort(files.begin(), files.end());

    std::map<std::string, std::string> uniqueIds;
    for (auto& file : files) {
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
        } else if (folder == "templates" || folder == "GUI") {
            if (!json->is_object() || !json->contains("object")) {
                errors.push_back(ctx.file + ": a template needs an \"object\"");
                continue;
            }
            ObjectIO::ReadRoot((*json)["object"], ctx);
        } else if (folder == "Datas") {
            const TypeInfo* type = nullptr;
            std::string e;
            if (!store.LoadAny(rel, &type, &e)) errors.push_back(e);
        }
        for (auto& e : ctx.errors)
            errors.push_back(e);
        if (auto it = FolderChecks().find(folder); it != FolderChecks().end())
            for (auto& check : it->second)
                check(file.string(), *json, errors);
    }
    store.SetRoot(savedRoot);
    return errors;
}

} // namespace engine
