#pragma once

#include "engine/assets/Json.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// Loads every content file the way the game would and reports each problem as
/// "file: object path: reason": malformed JSON, unknown component types or fields, broken
/// references, bad asset references, and duplicate `UniqueID`s across scenes.
/// Needs every type registered first.
class ContentValidator {
public:
    /// Extra checks for files of one top folder ("anim"), added by the modules that read them.
    using FolderCheck =
        std::function<void(const std::string& file, const Json& json, std::vector<std::string>& errors)>;
    static void AddFolderCheck(const std::string& folder, FolderCheck check);

    /// Extra checks over each scene's objects, built but not woken (e.g. rules between components).
    using SceneCheck =
        std::function<void(const std::string& file, const std::vector<std::unique_ptr<GameObject>>& roots,
                           std::vector<std::string>& errors)>;
    static void AddSceneCheck(const std::string& name, SceneCheck check);
    /// Every object of `roots`, children included, for scene checks.
    static void ForEachObject(const std::vector<std::unique_ptr<GameObject>>& roots,
                              const std::function<void(const GameObject&)>& visit);

    /// Paths (without ".json", relative to the root) that must exist, e.g. the data tables.
    static void RequireFile(const std::string& path);

    /// Everything, or only the files that build objects (scenes, templates, screens), as a
    /// run checks at start-up: those need no data tables or folder checks to be meaningful.
    enum class Scope { Everything, ObjectFiles };

    /// Follows the scenes that components load by name, from `firstScene` on: each must exist.
    /// Uses the asset store's current root; one "file: object path: reason" line per problem.
    static std::vector<std::string> CheckSceneChain(const std::string& firstScene);

    explicit ContentValidator(std::filesystem::path root) : root_(std::move(root)) {}
    std::vector<std::string> Run(Scope scope = Scope::Everything);

private:
    std::filesystem::path root_;
};

} // namespace engine
