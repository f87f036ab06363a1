/*
 * Registers the foundation types with the engine's type builder, tying each content name to a
 * class and each field name to a member. One call is enough for the whole kit, because it ends by
 * running the extension and motion registrations.
 */
#include "src/core/CoreTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/core/Booster.h"
#include "src/core/Caller.h"
#include "src/core/ExtensionTypes.h"
#include "src/core/MotionTypes.h"
#include "src/core/PoolObjects.h"
#include "src/core/RecylableObject.h"

namespace BrivoExtension::Common {

void RegisterCoreTypes() {
    // The strings are the names content uses, so changing one breaks content that mentions it,
    // while a C++ member can be renamed freely as long as its string stays.
    engine::RegisterComponent<RecylableObject>("RecylableObject")
        .Field("isAutoRecyle", &RecylableObject::isAutoRecyle)
        .Field("timeAutoRecyle", &RecylableObject::timeAutoRecyle);
    engine::RegisterComponent<PoolObjects>("PoolObjects").Field("needDontDestroy", &PoolObjects::needDontDestroy);
    engine::RegisterRecord<DelayCaller>("DelayCaller").Field("timeDelay", &DelayCaller::timeDelay);
    engine::RegisterRecord<RandomDelayCaller>("RandomDelayCaller")
        .Field("timeDelayMin", &RandomDelayCaller::timeDelayMin)
        .Field("timeDelayMax", &RandomDelayCaller::timeDelayMax);
    using BrivoExtension::Data::FloatBooster;
    engine::RegisterRecord<FloatBooster>("FloatBooster")
        .Field("boostValue", &FloatBooster::boostValue)
        .Field("levelIncreaseValue", &FloatBooster::levelIncreaseValue);
    RegisterExtensionTypes();
    RegisterMotionTypes();
}

} // namespace BrivoExtension::Common
