/*
 * Sets the target frame rate from SetUp, which Instance() does not call itself.
 */
#include "src/core/BrivoExtensionsManager.h"

#include "src/core/BrivoExtensions.h"

void BrivoExtensionsManager::SetUp() {
    AutoInstantiateSingletonBrivo::SetUp();
    SetMobileFPS();
}

void BrivoExtensionsManager::SetMobileFPS() {
    BrivoExtensions::SetMobileFPS();
}
