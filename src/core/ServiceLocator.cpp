/*
 * Files each service under its run-time type, so a base-class lookup misses derived services.
 */
#include "src/core/ServiceLocator.h"

namespace BrivoExtension::Common {

void ServiceLocator::RegisterService(Service* service) {
    if (!service) return;
    services_[FullTypeName(typeid(*service))] = engine::Ref<Service>(service);
}

} // namespace BrivoExtension::Common
