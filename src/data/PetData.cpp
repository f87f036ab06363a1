/*
 * Stores a pet's unlocked flag and ad count in preferences under keys ending in its ID; changing
 * the count leaves the flag alone.
 */
#include "src/data/PetData.h"

#include "engine/prefs/PreferenceStore.h"
#include "src/core/PreferenceStoreExtension.h"

using BrivoExtension::PreferenceStoreExtension;

bool PetData::IsUnlocked() const {
    return PreferenceStoreExtension::GetBool("PET_UNLOCKED" + ID, false);
}
void PetData::SetIsUnlocked(bool unlocked) {
    PreferenceStoreExtension::SetBool("PET_UNLOCKED" + ID, unlocked);
}
int PetData::WatchCount() const {
    return engine::Prefs().GetInt("PET_WATCH" + ID, 0);
}
void PetData::SetWatchCount(int count) {
    engine::Prefs().SetInt("PET_WATCH" + ID, count);
}
