#include "src/core/CoreTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/core/PoolObjects.h"
#include "src/core/RecylableObject.h"

namespace BrivoExtension::Common {

void RegisterCoreTypes() {
    engine::RegisterComponent<RecylableObject>("RecylableObject")
        .Field("isAutoRecyle", &RecylableObject::isAutoRecyle)
        .Field("timeAutoRecyle", &RecylableObject::timeAutoRecyle);
    engine::RegisterComponent<PoolObjects>("PoolObjects").Field("needDontDestroy", &PoolObjects::needDontDestroy);
}

} // namespace BrivoExtension::Common
