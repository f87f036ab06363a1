/*
 * Ties a model to its list's saved choice and logs its use and purchase.
 */
#include "src/data/ModelData.h"

#include "src/data/GameAnalytics.h"
#include "src/data/ListModelData.h"

bool ModelData::IsUsing() const {
    ListModelData* list = Manager();
    return list && list->UsingModelID() == ID;
}

void ModelData::Use() {
    if (ListModelData* list = Manager()) list->SetUsingModelID(ID);
    if (!eventName.empty() && GameAnalytics::Exists()) GameAnalytics::LogEvent("use_" + eventName, {{"name", ID}});
}

void ModelData::Own() {
    // The base saves ownership and raises its events first, so the purchase is logged last.
    LockedFeatureData::Own();
    if (!eventName.empty() && GameAnalytics::Exists()) GameAnalytics::LogEvent("buy_" + eventName, {{"name", ID}});
}
