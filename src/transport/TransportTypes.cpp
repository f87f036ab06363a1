#include "src/transport/TransportTypes.h"

#include "engine/assets/TypeBuilder.h"

void RegisterTransportTypes() {}
