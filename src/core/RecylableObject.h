#pragma once

#include "engine/core/Component.h"

#include <string>

namespace BrivoExtension::Common {

/// Base of every pooled object. Handed out while `IsAvailable`; idle in its pool queue otherwise.
class RecylableObject : public engine::Behaviour {
public:
    /// Return to the pool by itself `timeAutoRecyle` game seconds after each spawn.
    bool isAutoRecyle = false;
    float timeAutoRecyle = 0.0f;

    const std::string& PoolName() const { return poolName; }
    void SetPoolName(std::string name) { poolName = std::move(name); }
    bool IsAvailable() const { return isAvailabe; }
    void SetIsAvailable(bool v) { isAvailabe = v; }

    /// Called each time the pool hands the object out, before it is re-parented and placed.
    virtual void OnSpawn();
    /// Back to the pool; a second call before the next spawn does nothing.
    virtual void Recyle();

protected:
    std::string poolName;
    bool isAvailabe = false;
};

} // namespace BrivoExtension::Common
