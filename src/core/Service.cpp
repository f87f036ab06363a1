/*
 * Registers the component on Awake, or does nothing when no locator exists.
 */
#include "src/core/Service.h"

#include "src/core/ServiceLocator.h"

namespace BrivoExtension::Common {

void Service::Awake() {
    if (ServiceLocator* locator = ServiceLocator::Instance()) locator->RegisterService(this);
}

} // namespace BrivoExtension::Common
