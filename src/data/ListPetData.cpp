/*
 * Keeps the chosen pet as an ID in the preference store and looks its record up again on each
 * call.
 */
#include "src/data/ListPetData.h"

#include "engine/prefs/PreferenceStore.h"
#include "src/data/GameAnalytics.h"

std::string ListPetData::UsingPetID() const {
    return engine::Prefs().GetString("USING_PET_ID", "");
}

void ListPetData::SetUsingPetID(const std::string& id) {
    engine::Prefs().SetString("USING_PET_ID", id);
    OnChangeUsingPet();
    if (GameAnalytics::Exists()) GameAnalytics::LogEvent("use_pet", {{"name", id}});
}

std::shared_ptr<PetData> ListPetData::UsingPet() const {
    return GetData(UsingPetID());
}

std::shared_ptr<PetData> ListPetData::GetData(const std::string& id) const {
    // An empty ID means no pet is chosen, so it must not match a record without an ID.
    if (id.empty()) return nullptr;
    for (auto& p : Pets)
        if (p && p->ID == id) return p;
    return nullptr;
}
