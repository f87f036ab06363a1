#pragma once

#include "engine/core/Ref.h"
#include "src/core/AutoInstantiateSingletonBrivo.h"
#include "src/core/Service.h"
#include "src/core/TypeName.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace BrivoExtension::Common {

/// Services by the full name of their type; a later service of the same type replaces the earlier.
class ServiceLocator : public AutoInstantiateSingletonBrivo<ServiceLocator> {
public:
    void RegisterService(Service* service);

    /// Registered and still alive.
    template <class T> bool IsRegistered() const {
        auto it = services_.find(FullTypeName(typeid(T)));
        return it != services_.end() && it->second;
    }

    /// The service as T; when absent, throws "Not yet registered for {T} service" if `isSafe`,
    /// else null.
    template <class T> T* GetService(bool isSafe) const {
        std::string name = FullTypeName(typeid(T));
        auto it = services_.find(name);
        if (it != services_.end())
            if (Service* s = it->second.Get()) return dynamic_cast<T*>(s);
        if (isSafe) throw std::runtime_error("Not yet registered for " + name + " service");
        return nullptr;
    }

private:
    std::unordered_map<std::string, engine::Ref<Service>> services_;
};

} // namespace BrivoExtension::Common
