/*
 * Builds and edits the object tree and tells the world when a change affects which objects are
 * active. An attached object is held by one unique_ptr, in its parent's child list or its scene's
 * root list, and moving it means carrying that pointer to another list. parent_, scene_ and world_
 * are plain back pointers that must be kept in step with those lists. Objects without a world run
 * no hooks when they change.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components in reverse attach order.
    children_.clear();
    while (!components_.empty()) {
        // Kept look-ups hold raw pointers, so they are cleared before each component goes; the
        // previous component's destructor may have filled them again.
        ComponentsChanged();
        components_.pop_back();
    }
    ComponentsChanged();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    // An object under an inactive parent changes only its own flag: was and now are both false,
    // and no hook runs.
    if (!world_ || was == now) return;
    if (now)
        world_->OnActivated(*this);
    else
        world_->OnDeactivated(*this);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (!child) return nullptr;
    if (world_) return world_->Adopt(std::move(child), this);
    GameObject* c = child.get();
    c->parent_ = this;
    c->transform_.MarkDirty();
    children_.push_back(std::move(child));
    return c;
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->parent_)
        g = g->parent_;
    return g;
}

// Hands the owning pointer to the caller, or null when no list holds the object; dropping the
// result destroys the object. scene_ and world_ stay set, and SetParent still reads scene_
// afterwards.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (scene_)
        list = &scene_->roots_;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    auto owned = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    transform_.MarkDirty();
    return owned;
}

void GameObject::SetWorldRecursive(World* world, Scene* scene) {
    world_ = world;
    scene_ = scene;
    for (auto& c : children_)
        c->SetWorldRecursive(world, scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return; // never under our own descendant
    // Read before detaching, since the world pose depends on the parent.
    glm::vec3 pos = transform_.Position();
    glm::quat rot = transform_.Rotation();
    glm::vec3 scale = transform_.LossyScale();
    bool was = world_ && ActiveInHierarchy();
    World* oldWorld = world_;

    std::unique_ptr<GameObject> owned = DetachFromOwner();
    if (!owned) return; // a detached root is owned by its creator; attach it with World::Adopt
    if (parent) {
        parent_ = parent;
        transform_.MarkDirty();
        parent->children_.push_back(std::move(owned));
        SetWorldRecursive(parent->world_, parent->scene_);
    } else {
        World* w = oldWorld ? oldWorld : World::Current();
        Scene* s = scene_ ? scene_ : &w->Scenes().ActiveScene();
        s->roots_.push_back(std::move(owned));
        SetWorldRecursive(w, s);
    }
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        // Divides by the parent's size and puts its sign back: world scale 2 under a parent scale
        // of -4 gives -0.5. The floor of 1e-6 prevents division by zero.
        transform_.SetLocalScale(scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale));
    }
    bool now = world_ && ActiveInHierarchy();
    // The old world is told because world_ is null after a move under a template.
    if (was && !now && oldWorld) oldWorld->OnDeactivated(*this);
    if (!was && now) world_->OnActivated(*this);
}

int GameObject::SiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    auto owned = std::move(*it);
    list->erase(it);
    // Clamped after the removal, so the index is the final place: moving A to 2 in A, B, C gives
    // B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(owned));
}

GameObject* GameObject::FindChild(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // Siblings may share a name, so a failed branch goes on to the next match: for "A/B", a
        // second A is tried when the first has no B.
        if (auto* g = c->FindChild(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_)
        p = g->name_ + "/" + p;
    return p;
}

Scene* GameObject::GetScene() const {
    return scene_;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // Must come before OnAttached: Awake may look up this component, and a null kept from an
    // earlier look-up would hide it.
    ComponentsChanged();
    if (world_) world_->OnAttached(*c);
    return c;
}

} // namespace engine
