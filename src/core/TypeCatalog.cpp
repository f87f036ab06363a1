#include "src/core/TypeCatalog.h"

#include "engine/tween/TweenTypes.h"
#include "src/core/CoreTypes.h"

namespace game {

void RegisterAllTypes() {
    engine::RegisterTweenTypes();
    BrivoExtension::Common::RegisterCoreTypes();
}

} // namespace game
