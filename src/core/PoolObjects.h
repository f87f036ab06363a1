#pragma once

#include "engine/core/Ref.h"
#include "src/core/RecylableObject.h"
#include "src/core/Singleton.h"

#include <glm/glm.hpp>

#include <deque>
#include <string>
#include <unordered_map>

namespace BrivoExtension::Common {

/// Reuses pooled objects by template name, first in first out, with no upper bound.
/// Idle objects wait inactive under the pool's own object.
class PoolObjects : public Singleton<PoolObjects> {
public:
    /// Under `parent` at local position and rotation zero.
    RecylableObject* SpawnObject(RecylableObject* tpl, engine::Transform* parent);
    /// At the world `position`; the parent stays as it was.
    RecylableObject* SpawnObject(RecylableObject* tpl, const glm::vec3& position);
    /// Under `parent` (when given) at the world `position`.
    RecylableObject* SpawnObject(RecylableObject* tpl, const glm::vec3& position, engine::Transform* parent);

    template <class T> T* SpawnObject(T* tpl, engine::Transform* parent) {
        return dynamic_cast<T*>(SpawnObject(static_cast<RecylableObject*>(tpl), parent));
    }
    template <class T> T* SpawnObject(T* tpl, const glm::vec3& position, engine::Transform* parent) {
        return dynamic_cast<T*>(SpawnObject(static_cast<RecylableObject*>(tpl), position, parent));
    }

    /// Takes an object back: queued, deactivated, parented under the pool keeping its world pose.
    void DestroyObject(RecylableObject* obj);

    /// Idle objects waiting under `key`.
    std::size_t IdleCount(const std::string& key) const;

private:
    RecylableObject* Take(RecylableObject* tpl);

    std::unordered_map<std::string, engine::Ref<RecylableObject>> templates_;
    std::unordered_map<std::string, std::deque<engine::Ref<RecylableObject>>> instantiatedObjects_;
};

} // namespace BrivoExtension::Common
