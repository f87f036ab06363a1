#include "src/progress/ProgressTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/progress/AquariumArea.h"
#include "src/progress/FeatureConditionUnlocker.h"
#include "src/progress/LevelConditionUnlocker.h"
#include "src/progress/LockedFeature.h"
#include "src/progress/MoneyEarnConditionUnlocker.h"

void RegisterProgressTypes() {
    engine::RegisterComponent<LockedFeature>("LockedFeature")
        .Base<IdentifiedObject>()
        .Field("defaultUnlocked", &LockedFeature::defaultUnlocked)
        .Field("openAnim", &LockedFeature::openAnim)
        .Field("unlockFeatures", &LockedFeature::unlockFeatures)
        .Field("log", &LockedFeature::log);
    engine::RegisterComponent<AquariumArea>("AquariumArea")
        .Base<LockedFeature>()
        .Field("hideFeature", &AquariumArea::hideFeature);

    engine::RegisterComponent<FeatureUnlocker>("FeatureUnlocker")
        .Field("needUnlockFeature", &FeatureUnlocker::needUnlockFeature)
        .Field("featureToUnlock", &FeatureUnlocker::featureToUnlock);
    engine::RegisterComponent<FeatureConditionUnlocker>("FeatureConditionUnlocker")
        .Base<FeatureUnlocker>()
        .Field("conditionFeature", &FeatureConditionUnlocker::conditionFeature);
    engine::RegisterComponent<LevelConditionUnlocker>("LevelConditionUnlocker")
        .Base<FeatureUnlocker>()
        .Field("levelToUnlock", &LevelConditionUnlocker::levelToUnlock)
        .Field("log", &LevelConditionUnlocker::log);
    engine::RegisterComponent<MoneyEarnConditionUnlocker>("MoneyEarnConditionUnlocker")
        .Field("moneyEarnToUnlock", &MoneyEarnConditionUnlocker::moneyEarnToUnlock)
        .Field("feature", &MoneyEarnConditionUnlocker::feature);
}
