#include "src/core/TypeCatalog.h"

#include "src/core/CoreTypes.h"

namespace game {

void RegisterAllTypes() { BrivoExtension::Common::RegisterCoreTypes(); }

} // namespace game
