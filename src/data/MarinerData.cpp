/*
 * Compares the player's level with the creature's for catching, while the unlocked flag is saved
 * separately under the record's ID.
 */
#include "src/data/MarinerData.h"

#include "src/core/PreferenceStoreExtension.h"
#include "src/data/DataManager.h"

using BrivoExtension::PreferenceStoreExtension;

bool MarinerData::CanCatch() const {
    return DataManager::Level() >= LockLevel;
}

bool MarinerData::IsUnlocked() const {
    return PreferenceStoreExtension::GetBool("IS_UNLOCK_PRODUCT" + ID, false);
}

void MarinerData::Unlock() {
    PreferenceStoreExtension::SetBool("IS_UNLOCK_PRODUCT" + ID, true);
}
