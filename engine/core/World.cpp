/*
 * Advances a world frame by frame and drives the life cycle of its components. The activation
 * paths lead through AwakeAndEnable to MakeLive, which appends a component to live_ and queues its
 * Start; Step then walks live_ for the update callbacks. Leaving the list writes a null into the
 * slot, so loops in progress keep their indices, and CompactLive closes the holes at the end of
 * the frame. Destroy only queues, and ProcessDestroys does the work after the render hooks.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

// Worlds nest: each one remembers the world it replaced in previous_ and puts it back on
// destruction, so they must be destroyed in reverse order of creation.
World* g_current = nullptr;

class PersistentHostComponent : public Component {};

} // namespace

World::World() : routines_(time_), hooks_(std::make_shared<std::vector<std::shared_ptr<Hook>>>()) {
    previous_ = g_current;
    g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    // OnDisable and OnDestroy callbacks may ask for Current(), so this world is current during its
    // own teardown.
    g_current = this;
    scenes_->UnloadAll();
    routines_.StopAll();
    // Hook closures go before the systems they may point into. The list itself stays, so tokens
    // released later find nothing to erase.
    hooks_->clear();
    scenes_.reset();
    // Last added goes first, so a system can still use the ones added before it while it is
    // destroyed.
    while (!systems_.empty())
        systems_.pop_back();
    g_current = previous_;
}

World* World::Current() {
    return g_current;
}

Subscription World::AddHook(Stage stage, int order, std::function<void()> hook) {
    std::uint64_t id = nextHookId_++;
    auto h = std::make_shared<Hook>(Hook{stage, order, id, std::move(hook)});
    auto& hooks = *hooks_;
    // upper_bound places a new hook after those of equal stage and order: with orders 0 and 100
    // present, another 100 lands last. Equal hooks therefore run in the order they were added.
    auto pos = std::upper_bound(hooks.begin(), hooks.end(), h, [](const auto& a, const auto& b) {
        return a->stage != b->stage ? a->stage < b->stage : a->order < b->order;
    });
    hooks.insert(pos, h);
    // The token holds the list weakly, so it may outlive the world and then does nothing.
    std::weak_ptr<std::vector<std::shared_ptr<Hook>>> weak = hooks_;
    return Subscription([weak, id] {
        if (auto hs = weak.lock())
            std::erase_if(*hs, [id](const auto& x) {
                if (x->id != id) return false;
                // The snapshot in RunHooks shares this object, so a hook removed by an earlier one
                // is skipped in the same run.
                x->removed = true;
                return true;
            });
    });
}

void World::RunHooks(Stage stage) {
    // Snapshot: hooks added or removed while running take effect next time.
    hookScratch_.clear();
    for (auto& h : *hooks_)
        if (h->stage == stage) hookScratch_.push_back(h);
    for (auto& h : hookScratch_)
        if (!h->removed) h->fn();
    hookScratch_.clear();
}

void World::Step(float realDelta) {
    World* saved = g_current;
    g_current = this;

    // The clamp comes before timeScale: with a maximum of 0.1, a 2 second stall counts as 0.1, and
    // at timeScale 2 deltaTime is 0.2. Negative input becomes 0.
    float unscaled = std::clamp(realDelta, 0.0f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    RunHooks(Stage::Input);
    mainThread_.Drain();

    RunPendingStarts();
    fixedAccumulator_ += time_.deltaTime;
    // Bounds the catch-up work of one frame: a maximum of 0.1 and a fixed step of 0.02 give 5 + 1
    // = 6 steps. The small tolerance in the loop test keeps rounding from delaying a step that is
    // due.
    int maxSteps = std::max(1, int(time_.maximumDeltaTime / time_.fixedDeltaTime + 0.5f)) + 1;
    float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && maxSteps-- > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Code that reads deltaTime inside a fixed step gets the step's length; the frame's value
        // must be back before Start and Update run.
        time_.deltaTime = time_.fixedDeltaTime;
        RunHooks(Stage::FixedStep);
        ForEachLive([](Component& c) { c.FixedUpdate(); });
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        RunPendingStarts();
    }
    // Only a backlog longer than one step, left when the step limit ended the loop, is dropped. An
    // ordinary remainder carries over: 0.05 at steps of 0.02 runs two and keeps 0.01.
    if (fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0.0;

    RunPendingStarts();
    ForEachLive([](Component& c) { c.Update(); });
    routines_.Tick();
    RunHooks(Stage::AfterRoutines);
    RunHooks(Stage::Agents);
    ForEachLive([](Component& c) { c.LateUpdate(); });
    RunHooks(Stage::Late);
    RunHooks(Stage::Unscaled);
    RunHooks(Stage::Render);

    ProcessDestroys();
    scenes_->EndOfFrame();
    RunHooks(Stage::EndOfFrame);
    // Compaction moves entries and changes liveIndex_, so it must not happen while ForEachLive is
    // walking the list.
    CompactLive();

    g_current = saved;
}

template <class F> void World::ForEachLive(F&& f) {
    // The count is fixed up front, so components made live by a callback wait for the next walk.
    // Indexing survives the vector growing, and a null is a component that left the list.
    std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) f(*c);
    }
}

void World::RunPendingStarts() {
    // A Start may bring further components to life; they queue up in the emptied vector and are
    // started by the next round of this loop.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Component* c = r.Get();
            // A component disabled before its Start is passed over here and queued again by
            // MakeLive when it is next enabled. The started_ test also absorbs duplicate entries.
            if (c && c->live_ && !c->started_) {
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void World::MakeLive(Component& c) {
    c.live_ = true;
    c.liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(&c);
    ++liveCount_;
    if (!c.started_) pendingStart_.emplace_back(&c);
    // Runs last, when list and flags are complete, so a component that disables itself in OnEnable
    // goes through MakeDead correctly.
    c.OnEnable();
}

void World::MakeDead(Component& c) {
    c.live_ = false;
    if (c.liveIndex_ >= 0 && c.liveIndex_ < int(live_.size()) && live_[c.liveIndex_] == &c)
        live_[c.liveIndex_] = nullptr;
    c.liveIndex_ = -1;
    liveHoles_ = true;
    --liveCount_;
    c.OnDisable();
}

// Keeps the order of the survivors: {A, null, B} becomes {A, B}, and B's liveIndex_ changes from 2
// to 1.
void World::CompactLive() {
    if (!liveHoles_) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < live_.size(); ++r) {
        if (!live_[r]) continue;
        live_[w] = live_[r];
        live_[w]->liveIndex_ = static_cast<int>(w);
        ++w;
    }
    live_.resize(w);
    liveHoles_ = false;
}

void World::AwakeAndEnable(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Checked again after Awake, which may have disabled, deactivated or destroyed the component,
    // or already made it live. Awake runs even for a disabled component, as long as its object is
    // active.
    if (!c.live_ && c.IsEnabledSelf() && c.owner_->ActiveInHierarchy() && !c.destroying_) MakeLive(c);
}

void World::OnAttached(Component& c) {
    if (c.owner_->ActiveInHierarchy()) AwakeAndEnable(c);
}

void World::OnActivated(GameObject& g) {
    // Ref guards: a creation step may destroy or deactivate what comes next.
    Ref<GameObject> self(&g);
    // The size is read afresh on each turn because an Awake may add components. Those already live
    // pass through AwakeAndEnable unchanged.
    for (std::size_t i = 0; i < g.components_.size(); ++i) {
        if (!self || !g.ActiveInHierarchy()) return;
        AwakeAndEnable(*g.components_[i]);
    }
    for (std::size_t i = 0; i < g.children_.size(); ++i) {
        if (!self || !g.ActiveInHierarchy()) return;
        GameObject* child = g.children_[i].get();
        if (child->activeSelf_) OnActivated(*child);
    }
}

// Children whose own flag is off were not active before, so their subtrees are skipped. Routines
// stop here for disabled components too, whereas OnBehaviourEnabled leaves them alone.
void World::OnDeactivated(GameObject& g) {
    for (std::size_t i = 0; i < g.components_.size(); ++i) {
        Component& c = *g.components_[i];
        routines_.StopHost(c);
        if (c.live_) MakeDead(c);
    }
    for (std::size_t i = 0; i < g.children_.size(); ++i) {
        GameObject* child = g.children_[i].get();
        if (child->activeSelf_) OnDeactivated(*child);
    }
}

void World::OnBehaviourEnabled(Component& c, bool enabled) {
    if (!c.owner_->ActiveInHierarchy()) return;
    if (enabled)
        AwakeAndEnable(c);
    else if (c.live_)
        MakeDead(c);
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* World::Adopt(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene) {
    GameObject* g = root.get();
    // With a parent, world and scene come from it and the scene argument is ignored.
    if (parent) {
        g->parent_ = parent;
        g->transform_.MarkDirty();
        parent->children_.push_back(std::move(root));
        g->SetWorldRecursive(parent->world_, parent->scene_);
    } else {
        Scene* s = scene ? scene : &scenes_->ActiveScene();
        s->roots_.push_back(std::move(root));
        g->SetWorldRecursive(this, s);
    }
    // Waking comes after linking, so Awake already sees the final parent, scene and world.
    if (g->ActiveInHierarchy() && g->InWorld()) OnActivated(*g);
    return g;
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    // The flag makes repeated calls harmless and keeps components not yet awake from being queued
    // twice through their object.
    object->destroying_ = true;
    pendingDestroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    pendingDestroyComponents_.emplace_back(component);
}

void World::CallOnDestroy(GameObject& g) {
    g.destroying_ = true;
    for (auto& c : g.components_) {
        routines_.StopHost(*c);
        c->destroying_ = true;
        if (c->awoken_) c->OnDestroy();
    }
    for (auto& child : g.children_)
        CallOnDestroy(*child);
}

// The order matters: the whole tree is disabled first, then gets OnDestroy, and only then is
// freed, so callbacks can still reach siblings and children.
void World::DestroyNow(GameObject& g) {
    if (g.ActiveInHierarchy() && g.InWorld()) OnDeactivated(g);
    CallOnDestroy(g);
    auto owned = g.DetachFromOwner();
    owned.reset();
}

void World::DestroyImmediate(GameObject* object) {
    if (object) DestroyNow(*object);
}

void World::ProcessDestroys() {
    // OnDestroy may queue more work, so rounds repeat until both queues are empty, all within this
    // frame. Each queue is moved out first, which lets callbacks append to it.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c) continue;
            GameObject& owner = *c->owner_;
            routines_.StopHost(*c);
            if (c->live_) MakeDead(*c);
            c->destroying_ = true;
            if (c->awoken_) c->OnDestroy();
            owner.ComponentsChanged();
            std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
            owner.ComponentsChanged();
        }
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.Get()) DestroyNow(*g);
    }
}

// Only roots belong to a scene directly, so the whole tree above and below the object moves.
// OnDeactivated and OnActivated are not called for the move.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->Root();
    Scene& target = scenes_->PersistentScene();
    if (root->scene_ == &target) return;
    auto owned = root->DetachFromOwner();
    target.roots_.push_back(std::move(owned));
    root->SetWorldRecursive(this, &target);
}

Component& World::PersistentHost() {
    // Made on first use, and made again if the earlier host has been destroyed.
    if (!persistentHost_) {
        GameObject* g = CreateObject("[Engine] Persistent Host");
        DontDestroyOnLoad(g);
        persistentHost_.Reset(g->AddComponent<PersistentHostComponent>());
    }
    return *persistentHost_.Get();
}

GameObject* World::Find(std::string_view pathOrName) {
    for (Scene* s : {&scenes_->ActiveScene(), &scenes_->PersistentScene()})
        if (auto* g = s->Find(pathOrName)) return g;
    // Fallback when neither scene finds a match: a depth-first search by name that tests a parent
    // before its children and includes inactive objects.
    std::function<GameObject*(GameObject&)> byName = [&](GameObject& g) -> GameObject* {
        if (g.Name() == pathOrName) return &g;
        for (auto& c : g.children_)
            if (auto* f = byName(*c)) return f;
        return nullptr;
    };
    for (GameObject* r : AllRoots())
        if (auto* g = byName(*r)) return g;
    return nullptr;
}

std::vector<GameObject*> World::AllRoots() {
    std::vector<GameObject*> out;
    for (Scene* s : {&scenes_->ActiveScene(), &scenes_->PersistentScene()})
        for (auto& r : s->roots_)
            out.push_back(r.get());
    return out;
}

// ForEachLive limits this to components that are enabled and have had their Start.
void World::SendApplicationFocus(bool focused) {
    ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}
void World::SendApplicationPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}
void World::SendApplicationQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

} // namespace engine
