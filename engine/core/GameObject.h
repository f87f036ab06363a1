#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Scene;
class World;

/// A named node of the scene hierarchy with a transform and components in attach order.
/// Parents own their children; scenes own root objects. Objects built outside a world
/// (templates, objects being loaded) run no lifecycle until they are attached to one.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    /// Activating runs Awake (first time), OnEnable; deactivating runs OnDisable and stops
    /// routines hosted on the hierarchy's components.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    /// Re-parents (null = scene root of the current scene); keeps the world pose when asked.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    /// Takes ownership of a detached object as the last child (runs its creation steps when
    /// this object is in a world and active).
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    GameObject* Root();
    const GameObject* Root() const { return const_cast<GameObject*>(this)->Root(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Descendant by "A/B/C" path, inactive included.
    GameObject* FindChild(std::string_view path) const;
    /// "Root/Child/Leaf" from the scene root.
    std::string Path() const;

    Scene* GetScene() const;
    World* GetWorld() const { return world_; }
    /// Whether the object is part of a world (runs lifecycle); false for templates.
    bool InWorld() const { return world_ != nullptr; }
    bool IsDestroying() const { return destroying_; }

    /// Counts pool hand-outs: a holder may keep it to tell one spawn from the next.
    std::uint32_t SpawnGeneration() const { return spawnGeneration_; }
    void BumpSpawnGeneration() { ++spawnGeneration_; }

    template <class T, class... A> T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Attaches a component; inside a world on an active object, Awake and OnEnable run now.
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// First component of type T (class or interface) on this object. Answers are kept per
    /// type until the components change, so a look-up every frame costs a short scan.
    template <class T> T* GetComponent() const {
        const void* key = TypeKey<T>();
        for (const Lookup& l : lookups_)
            if (l.type == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups_.push_back({key, found});
        return found;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy() && InWorld()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then its parents.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class World;
    friend class Scene;
    friend class SceneManager;

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_)
            child->CollectInChildren<T>(out, includeInactive);
    }
    template <class T> static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    /// Forgets the kept look-ups: a component came or went.
    void ComponentsChanged() { lookups_.clear(); }
    std::unique_ptr<GameObject> DetachFromOwner();
    void SetWorldRecursive(World* world, Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    std::uint32_t spawnGeneration_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    struct Lookup {
        const void* type;
        void* found; ///< the T*, null when there is none
    };
    mutable std::vector<Lookup> lookups_;
};

} // namespace engine
