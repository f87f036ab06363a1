/*
 * Hands out objects by template name, reusing an idle one where it can and cloning the template
 * otherwise. The SpawnObject overloads go through Take, which activates the object and calls
 * OnSpawn, and then place it. DestroyObject closes the circle by queuing the object under the pool
 * name that Take gave it.
 */
#include "src/core/PoolObjects.h"

#include "engine/assets/ObjectIO.h"

namespace BrivoExtension::Common {

RecylableObject* PoolObjects::Take(RecylableObject* tpl) {
    if (!tpl) return nullptr;
    const std::string key = tpl->gameObject().Name();
    // Templates are told apart by name alone: the first one seen under a name is the source for
    // its later clones.
    if (!templates_.count(key)) templates_[key] = engine::Ref<RecylableObject>(tpl);

    RecylableObject* obj = nullptr;
    auto& queue = instantiatedObjects_[key];
    while (!queue.empty() && !obj) {
        obj = queue.front().Get(); // an idle object destroyed with its scene is skipped
        queue.pop_front();
    }
    if (obj) {
        obj->gameObject().SetActive(true);
    } else {
        RecylableObject* source = templates_[key].Get();
        if (!source) return nullptr;
        engine::GameObject* made = engine::Instantiate(source->gameObject());
        obj = made ? made->GetComponent<RecylableObject>() : nullptr;
        if (!obj) return nullptr;
        // Active like a reused one, so OnSpawn can start its routines.
        made->SetActive(true);
        // The name is set once, on the clone, and tells DestroyObject which queue to use.
        obj->SetPoolName(key);
    }
    obj->OnSpawn();
    return obj;
}

RecylableObject* PoolObjects::SpawnObject(RecylableObject* tpl, engine::Transform* parent) {
    RecylableObject* obj = Take(tpl);
    if (!obj) return nullptr;
    engine::GameObject& g = obj->gameObject();
    if (parent) g.SetParent(&parent->gameObject(), true);
    g.SetActive(true);
    // Reset after SetParent, which keeps the world pose and so leaves a local offset behind.
    g.transform().SetLocalPosition(glm::vec3(0.0f));
    g.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    return obj;
}

RecylableObject* PoolObjects::SpawnObject(RecylableObject* tpl, const glm::vec3& position) {
    RecylableObject* obj = Take(tpl);
    if (!obj) return nullptr;
    obj->gameObject().SetActive(true);
    obj->transform().SetPosition(position);
    return obj;
}

RecylableObject* PoolObjects::SpawnObject(RecylableObject* tpl, const glm::vec3& position, engine::Transform* parent) {
    RecylableObject* obj = Take(tpl);
    if (!obj) return nullptr;
    if (parent) obj->gameObject().SetParent(&parent->gameObject(), true);
    obj->gameObject().SetActive(true);
    obj->transform().SetPosition(position);
    return obj;
}

void PoolObjects::DestroyObject(RecylableObject* obj) {
    if (!obj) return;
    // The queue is not searched for duplicates; the flag check in Recyle keeps an object from
    // being queued twice, so return objects through Recyle.
    auto& queue = instantiatedObjects_[obj->PoolName()];
    queue.emplace_back(obj);
    obj->gameObject().SetActive(false);
    obj->gameObject().SetParent(&gameObject(), true);
}

std::size_t PoolObjects::IdleCount(const std::string& key) const {
    auto it = instantiatedObjects_.find(key);
    return it == instantiatedObjects_.end() ? 0 : it->second.size();
}

} // namespace BrivoExtension::Common
