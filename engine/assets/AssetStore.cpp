/*
 * Turns content paths into JSON files under a root folder and caches what is built from them. Data
 * assets go through LoadCached, which LoadAny and LoadRecord share, while LoadTemplate keeps
 * object trees in a map of its own. Reading a file can call back into the store through
 * ResolveAssetRef and ResolveTemplateRef, so LoadRecord and LoadTemplate both check what is being
 * read at the moment to stop cycles. Cached entries stay until Clear or SetRoot.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/JsonRead.h"
#include "engine/assets/ObjectIO.h"
#include "engine/assets/Serialize.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace {
// Files being read right now, so a record that points back into its own file is served from
// what has been read so far instead of starting the same read again (endless recursion).
std::unordered_map<std::string, const LoadContext*>& FilesBeingRead() {
    static std::unordered_map<std::string, const LoadContext*> files;
    return files;
}
} // namespace

AssetStore& AssetStore::Instance() {
    static AssetStore store;
    return store;
}

void AssetStore::SetRoot(std::filesystem::path root) {
    // Cache keys are paths relative to the root, so entries made under the old root would answer
    // wrongly for the new one.
    Clear();
    root_ = std::move(root);
}

std::optional<std::filesystem::path> AssetStore::FileOf(const std::string& path) const {
    // The test is for two dots anywhere, so a name such as "a..b" is refused too.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return std::nullopt;
    // The extension is appended rather than replaced, so "a.b" maps to "a.b.json".
    std::filesystem::path file = root_ / (path + ".json");
    std::error_code ec;
    // The error_code overload makes a file system error count as "no file" instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::optional<Json> AssetStore::ReadJson(const std::string& path, std::string* error) const {
    auto file = FileOf(path);
    if (!file) {
        if (error) *error = (root_ / (path + ".json")).string() + ": file not found";
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJsonSafe(ss.str(), file->string(), error);
}

// Failures are cached like successes, so a bad file is read and logged once and later calls get
// the same error text. The returned reference survives later insertions, even those made by nested
// loads, because unordered_map does not move its elements when it grows; Clear ends it.
const AssetStore::CachedAsset& AssetStore::LoadCached(const std::string& path) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    CachedAsset entry;
    std::string error;
    auto json = ReadJson(path, &error);
    if (!json) {
        entry.error = error;
    } else if (!json->is_object() || !json->contains("$type") || !(*json)["$type"].is_string()) {
        entry.error = FileOf(path)->string() + ": a data asset needs a \"$type\"";
    } else {
        std::string typeName = (*json)["$type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
        if (!info || !info->createRecord) {
            entry.error = FileOf(path)->string() + ": unknown asset type '" + typeName + "'";
        } else {
            LoadContext ctx;
            ctx.file = FileOf(path)->string();
            auto asset = info->createRecord();
            // The context lives on this stack frame, so its pointer is listed only while
            // ReadFields runs. During that time LoadRecord can look up the records already read
            // from this file.
            FilesBeingRead()[path] = &ctx;
            TypeRegistry::Instance().ReadFields(*info, asset.get(), *json, ctx);
            FilesBeingRead().erase(path);
            if (ctx.Ok()) {
                entry.asset = asset;
                entry.type = info;
                // The records must outlive the context, since later LoadRecord calls search them
                // by ID.
                entry.records = std::move(ctx.records);
            } else {
                entry.error = ctx.ErrorText();
            }
        }
    }
    if (!entry.error.empty()) Log::Error(entry.error);
    return assets_.emplace(path, std::move(entry)).first->second;
}

std::shared_ptr<void> AssetStore::LoadAny(const std::string& path, const TypeInfo** type, std::string* error) {
    const CachedAsset& e = LoadCached(path);
    if (type) *type = e.type;
    if (error) *error = e.error;
    return e.asset;
}

// Splits "Datas/AllItems#lamp" into the path and the ID "lamp"; without '#' the whole string is
// the path and the asset itself is returned. If several records share an ID, the first one that
// casts to the wanted type wins.
std::shared_ptr<void> AssetStore::LoadRecord(const std::string& pathAndId, std::type_index type, std::string* error) {
    auto hash = pathAndId.find('#');
    std::string path = pathAndId.substr(0, hash);
    // This has to come before LoadCached: a file enters the cache only when its read ends, so
    // LoadCached would start reading it again.
    if (auto reading = FilesBeingRead().find(path); reading != FilesBeingRead().end()) {
        if (hash != std::string::npos) {
            std::string id = pathAndId.substr(hash + 1);
            for (auto& [rid, rec] : reading->second->records) {
                if (rid != id) continue;
                if (void* cast = rec.second->CastTo(rec.first.get(), type))
                    return std::shared_ptr<void>(rec.first, cast);
            }
        }
        if (error)
            *error = hash == std::string::npos ? "asset '" + path + "' refers to itself"
                                               : "record '" + pathAndId.substr(hash + 1) +
                                                     "' must come before the reference to it in '" + path + "'";
        return nullptr;
    }
    const CachedAsset& e = LoadCached(path);
    if (!e.asset) {
        if (error) *error = e.error.empty() ? "asset '" + path + "' not found" : e.error;
        return nullptr;
    }
    if (hash == std::string::npos) {
        void* cast = e.type->CastTo(e.asset.get(), type);
        if (!cast) {
            if (error) *error = "asset '" + path + "' is a " + e.type->name + ", not the expected type";
            return nullptr;
        }
        // The aliasing constructor shares ownership of the whole asset while pointing at the
        // address CastTo returned, which may differ from the original one.
        return std::shared_ptr<void>(e.asset, cast);
    }
    std::string id = pathAndId.substr(hash + 1);
    for (auto& [rid, rec] : e.records) {
        if (rid != id) continue;
        void* cast = rec.second->CastTo(rec.first.get(), type);
        if (cast) return std::shared_ptr<void>(rec.first, cast);
    }
    if (error) *error = "no record with ID '" + id + "' of the expected type in '" + path + "'";
    return nullptr;
}

bool AssetRequest::IsDone() {
    if (done_) return true;
    World* w = World::Current();
    // A request made in frame 10 stays pending until frame 11. The load itself then runs in full
    // inside this call; with no current world there is no wait.
    if (w && w->Clock().frameCount <= requestFrame_) return false;
    const TypeInfo* type = nullptr;
    asset_ = AssetStore::Instance().LoadAny(path_, &type);
    // A failed load leaves the type as void, so a typed Get returns null.
    type_ = type ? type->type : std::type_index(typeid(void));
    done_ = true;
    return true;
}

std::shared_ptr<AssetRequest> AssetStore::LoadAsync(const std::string& path) {
    auto r = std::make_shared<AssetRequest>();
    r->path_ = path;
    World* w = World::Current();
    r->requestFrame_ = w ? w->Clock().frameCount : 0;
    return r;
}

// Unlike data assets, a failed template is not cached, so the next call reads the file again. The
// store owns the tree and the caller gets a plain pointer to it.
GameObject* AssetStore::LoadTemplate(const std::string& path, std::string* error) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
    if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), path) != loadingTemplates_.end()) {
        if (error) *error = "template '" + path + "' refers to itself";
        return nullptr;
    }
    std::string err;
    auto json = ReadJson(path, &err);
    if (!json) {
        if (error) *error = err;
        return nullptr;
    }
    if (!json->is_object() || !json->contains("object")) {
        if (error) *error = FileOf(path)->string() + ": a template needs an \"object\"";
        return nullptr;
    }
    // The path is listed only while its objects are read, so a nested reference back to it,
    // directly or through another template, is caught by the check above.
    loadingTemplates_.push_back(path);
    LoadContext ctx;
    ctx.file = FileOf(path)->string();
    auto root = ObjectIO::ReadRoot((*json)["object"], ctx);
    loadingTemplates_.pop_back();
    if (!ctx.Ok() || !root) {
        if (error) *error = ctx.ErrorText();
        return nullptr;
    }
    GameObject* raw = root.get();
    templatePaths_[raw] = path;
    templates_.emplace(path, std::move(root));
    return raw;
}

std::string AssetStore::TemplatePathOf(const GameObject* root) const {
    auto it = templatePaths_.find(root);
    return it == templatePaths_.end() ? std::string() : it->second;
}

// Assets still held through a shared_ptr live on, but template roots are owned here and are
// destroyed, so pointers from LoadTemplate must not be used afterwards.
void AssetStore::Clear() {
    assets_.clear();
    templatePaths_.clear();
    templates_.clear();
}

// Hooks used by the field serialisers.

GameObject* ResolveTemplateRef(const std::string& path, LoadContext& ctx) {
    std::string err;
    GameObject* g = AssetStore::Instance().LoadTemplate(path, &err);
    if (!g) ctx.Error("template '" + path + "': " + err);
    return g;
}

std::shared_ptr<void> ResolveAssetRef(const std::string& path, std::type_index type, LoadContext& ctx) {
    std::string err;
    auto p = AssetStore::Instance().LoadRecord(path, type, &err);
    if (!p) ctx.Error("bad asset reference '" + path + "': " + err);
    return p;
}

std::string TemplatePathOf(const GameObject* root) {
    return AssetStore::Instance().TemplatePathOf(root);
}

// Climbs from the object to a root, putting each parent's name in front: "Hand" under "Arm" under
// root "Body" gives "Body/Arm/Hand". The roots in ctx.roots are tried before ctx.root, and an
// object below none of them gives an empty string.
std::string RefPathFor(const GameObject* g, const WriteContext& ctx) {
    std::vector<const GameObject*> roots = ctx.roots;
    if (ctx.root) roots.push_back(ctx.root);
    for (const GameObject* root : roots) {
        std::string path;
        for (const GameObject* x = g; x; x = x->Parent()) {
            path = path.empty() ? x->Name() : x->Name() + "/" + path;
            if (x == root) return path;
        }
    }
    return {};
}

} // namespace engine
