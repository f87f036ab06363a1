#include "src/data/ListModelData.h"

#include "engine/prefs/PreferenceStore.h"

std::string ListModelData::UsingModelID() const {
    return engine::Prefs().GetString(UsingKey(), defaultModel);
}

void ListModelData::SetUsingModelID(const std::string& id) {
    std::string previous = UsingModelID();
    engine::Prefs().SetString(UsingKey(), id);
    OnChangeUsingModel(*this, previous);
}

std::shared_ptr<ModelData> ListModelData::UsingModel() const {
    // A saved choice that was never bought (an edited or damaged save) gives the default, so it
    // can neither show a look nor lend a tank a capacity that was not paid for.
    if (auto m = GetData(UsingModelID()); m && m->IsOwned()) return m;
    return DefaultModel();
}

void ListModelData::BindRecords() {
    std::weak_ptr<ListModelData> self = weak_from_this();
    for (auto& d : Datas)
        if (d) d->SetManager(self);
}
