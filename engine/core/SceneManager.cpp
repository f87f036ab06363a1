/*
 * Builds scenes through an installed loader and swaps them in as the active one, beside a
 * persistent scene that loads leave in place. LoadScene first has Build make detached roots, so a
 * failed build leaves the old scene running; only then does ReplaceActive destroy that scene,
 * attach the new roots and wake them. Asynchronous requests wait in pending_ until EndOfFrame
 * sends them down the same path.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world)
    : world_(world), active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::UnloadAll() {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        // Reads the last root afresh each time, as destroying one changes the list; the loop
        // relies on DestroyImmediate taking the root out of roots_.
        while (!s->roots_.empty())
            world_.DestroyImmediate(s->roots_.back().get());
    }
}

Scene& SceneManager::CreateEmptyScene(const std::string& name) {
    // Raises the same events as a load but leaves lastGood_ as it was, so this scene is not
    // recorded as one to fall back to.
    ReplaceActive(name, {});
    return *active_;
}

void SceneManager::ReplaceActive(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots) {
    OnSceneUnloading.Invoke(*active_);
    while (!active_->roots_.empty())
        world_.DestroyImmediate(active_->roots_.back().get());
    active_ = std::make_unique<Scene>(name);
    // Attach every root before any creation step runs, so Awake sees the whole scene.
    std::vector<GameObject*> added;
    for (auto& r : roots) {
        GameObject* g = r.get();
        active_->roots_.push_back(std::move(r));
        g->SetWorldRecursive(&world_, active_.get());
        added.push_back(g);
    }
    for (GameObject* g : added) {
        Ref<GameObject> alive(g);
        if (alive && g->ActiveInHierarchy()) world_.OnActivated(*g);
    }
    OnSceneLoaded.Invoke(*active_);
}

bool SceneManager::Build(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
    if (!loader_) {
        error = "no scene loader installed";
        return false;
    }
    // Content is outside input: a loader that throws is a failed load, not a crash.
    try {
        if (loader_(name, roots, error)) return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    // A loader may fail after making some roots; they are dropped so the caller gets none.
    roots.clear();
    if (error.empty()) error = "the loader gave no reason";
    return false;
}

bool SceneManager::LoadScene(const std::string& name, std::string* error) {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::string err;
    if (Build(name, roots, err)) {
        try {
            ReplaceActive(name, std::move(roots));
            // Reached only when waking and the OnSceneLoaded listeners finished without throwing.
            lastGood_ = name;
            return true;
        } catch (const std::exception& e) {
            err = std::string("failed while waking: ") + e.what();
        } catch (...) {
            err = "failed while waking";
        }
        // The old scene is gone by now: build the last good one again, once.
        Log::Errorf("Scene '{}' could not be loaded: {}", name, err);
        std::vector<std::unique_ptr<GameObject>> again;
        std::string againError;
        bool back = false;
        // Building the scene that just failed again would likely fail the same way, so that case
        // goes straight to the empty scene below.
        if (!lastGood_.empty() && lastGood_ != name && Build(lastGood_, again, againError)) {
            try {
                ReplaceActive(lastGood_, std::move(again));
                back = true;
            } catch (...) {
                againError = "failed while waking";
            }
        }
        if (!back) {
            if (!lastGood_.empty() && lastGood_ != name)
                Log::Errorf("Scene '{}' could not be loaded again: {}", lastGood_, againError);
            ReplaceActive(lastGood_.empty() ? "Untitled" : lastGood_, {});
        }
    } else {
        Log::Errorf("Scene '{}' could not be loaded: {}", name, err);
    }
    if (error) *error = err;
    OnSceneLoadFailed.Invoke(name, err);
    return false;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    pending_.push_back({op, world_.Clock().frameCount});
    return op;
}

void SceneManager::EndOfFrame() {
    if (pending_.empty()) return;
    long long frame = world_.Clock().frameCount;
    std::vector<Pending> ready;
    std::vector<Pending> later;
    for (auto& p : pending_) {
        // A request made in frame 7 gets progress 0.5 at the end of frame 7 and loads at the end
        // of frame 8.
        if (p.requestFrame < frame) {
            ready.push_back(p);
        } else {
            p.op->progress = 0.5f;
            later.push_back(p);
        }
    }
    // Stored before loading, so a LoadSceneAsync call made by a waking object joins the new list
    // and is kept.
    pending_ = std::move(later);
    for (auto& p : ready) {
        p.op->succeeded = LoadScene(p.op->sceneName);
        p.op->progress = 1.0f;
        // Set after a failed load too; callers tell the outcome from succeeded.
        p.op->isDone = true;
    }
}

} // namespace engine
