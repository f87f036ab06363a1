#pragma once

#include "engine/core/Scene.h"
#include "engine/event/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

/// Progress of an asynchronous scene load.
struct AsyncOperation {
    std::string sceneName;
    bool isDone = false;
    bool succeeded = false;
    float progress = 0.0f;
};

/// One active scene at a time plus the scene of objects that survive loads.
/// Loading a scene replaces the active one: the old scene's objects are destroyed first
/// (except survivors), then the new scene's objects wake.
class SceneManager {
public:
    /// Builds the detached root objects of a scene by name; false with a message on failure.
    using Loader = std::function<bool(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
                                      std::string& error)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    void SetLoader(Loader loader) { loader_ = std::move(loader); }
    /// Whether the loader knows a scene of that name (checked by the loader on a dry run).
    using Exists = std::function<bool(const std::string& name)>;
    void SetExists(Exists exists) { exists_ = std::move(exists); }
    bool SceneExists(const std::string& name) const { return exists_ ? exists_(name) : false; }

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }

    /// Loads now. On failure the error is logged, OnSceneLoadFailed raised, and the game stays
    /// in (or, when the new scene broke while waking, goes back to) the last scene that loaded.
    bool LoadScene(const std::string& name, std::string* error = nullptr);
    /// The last scene that loaded and woke without failing; empty before the first.
    const std::string& LastGoodScene() const { return lastGood_; }
    /// Starts a load that completes at the end of the next frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Makes a new, empty active scene (replacing the current one).
    Scene& CreateEmptyScene(const std::string& name);

    /// Raised after a loaded scene's objects woke (before any of their Start).
    Event<Scene&> OnSceneLoaded;
    /// Raised before the active scene's objects are destroyed by a load.
    Event<Scene&> OnSceneUnloading;
    /// Raised after a load failed, with the scene's name and why; the active scene is then the
    /// last good one.
    Event<const std::string&, const std::string&> OnSceneLoadFailed;

    /// End-of-frame step: performs loads requested in an earlier frame.
    void EndOfFrame();
    /// Destroys every scene (world shutdown).
    void UnloadAll();

private:
    void ReplaceActive(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);
    bool Build(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots, std::string& error);

    World& world_;
    Loader loader_;
    Exists exists_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        long long requestFrame;
    };
    std::vector<Pending> pending_;
    std::string lastGood_;
};

} // namespace engine
