#pragma once

#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/TypeRegistry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
struct TypeInfo;

/// An asset load that completes over frames (the next frame at the earliest).
class AssetRequest {
public:
    bool IsDone();
    /// The loaded asset as T, or null (missing file, malformed, or of another type).
    template <class T> std::shared_ptr<T> Get() {
        IsDone();
        return type_ == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(asset_) : nullptr;
    }
    const std::string& Path() const { return path_; }

private:
    friend class AssetStore;
    std::string path_;
    long long requestFrame_ = 0;
    bool done_ = false;
    std::shared_ptr<void> asset_;
    std::type_index type_ = typeid(void);
};

/// Content by path under the content folder: "Datas/AllMariner" is `<root>/Datas/AllMariner.json`.
/// Data assets are JSON objects whose "$type" names a registered record type; templates and
/// screens are files with one "object"; scenes live under "scenes/". Everything is cached.
class AssetStore {
public:
    static AssetStore& Instance();

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }
    /// The file of a content path, or none when it does not exist.
    std::optional<std::filesystem::path> FileOf(const std::string& path) const;

    /// Parsed JSON of a content file; none with a message (file and reason) on failure.
    std::optional<Json> ReadJson(const std::string& path, std::string* error = nullptr) const;

    /// A data asset of registered type T; null if missing, malformed or of another type.
    template <class T> std::shared_ptr<T> Load(const std::string& path) {
        const TypeInfo* type = nullptr;
        auto any = LoadAny(path, &type);
        return (any && type && type->type == std::type_index(typeid(T))) ? std::static_pointer_cast<T>(any) : nullptr;
    }
    std::shared_ptr<void> LoadAny(const std::string& path, const TypeInfo** type, std::string* error = nullptr);
    std::shared_ptr<AssetRequest> LoadAsync(const std::string& path);
    /// A record by ID inside a loaded asset ("Datas/AllItems#lamp"), seen as `type`.
    std::shared_ptr<void> LoadRecord(const std::string& pathAndId, std::type_index type, std::string* error = nullptr);

    /// Root of a template (a detached object tree kept by the store), or null with an error.
    GameObject* LoadTemplate(const std::string& path, std::string* error = nullptr);
    /// The path a template root came from, or empty.
    std::string TemplatePathOf(const GameObject* root) const;

    /// Drops every cached asset and template.
    void Clear();

private:
    struct CachedAsset {
        std::shared_ptr<void> asset;
        const TypeInfo* type = nullptr;
        std::vector<std::pair<std::string, std::pair<std::shared_ptr<void>, const TypeInfo*>>> records;
        std::string error;
    };
    const CachedAsset& LoadCached(const std::string& path);

    std::filesystem::path root_;
    std::unordered_map<std::string, CachedAsset> assets_;
    std::unordered_map<std::string, std::unique_ptr<GameObject>> templates_;
    std::unordered_map<const GameObject*, std::string> templatePaths_;
    std::vector<std::string> loadingTemplates_;
};

} // namespace engine
