/*
 * Registers the locked features and unlockers with their content fields, and adds a scene check
 * over the unlock graph. The check first gathers the features and the targets named by each unlock
 * source, reports features that start locked without being named, and then walks the features' own
 * links to find loops. It only appends to the error list and leaves the scene as it is.
 */
#include "src/progress/ProgressTypes.h"

#include "engine/assets/ContentValidator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "src/progress/AquariumArea.h"
#include "src/progress/FeatureConditionUnlocker.h"
#include "src/progress/LevelConditionUnlocker.h"
#include "src/progress/LockedFeature.h"
#include "src/progress/MoneyEarnConditionUnlocker.h"

#include <functional>
#include <map>
#include <set>

namespace {

/// The unlock graph of a scene must end: no feature unlocks itself through a loop, and every
/// feature that starts locked has something that can unlock it.
void CheckUnlockChains(const std::string& file, const std::vector<std::unique_ptr<engine::GameObject>>& roots,
                       std::vector<std::string>& errors) {
    std::vector<const LockedFeature*> features;
    std::set<const LockedFeature*> unlockable;
    engine::ContentValidator::ForEachObject(roots, [&](const engine::GameObject& g) {
        for (auto& c : g.Components()) {
            if (auto* f = dynamic_cast<const LockedFeature*>(c.get())) features.push_back(f);
            // Not an else branch: a LockedFeature is itself an unlock source, so it is both
            // collected and asked for its dependants, while a plain unlocker only contributes
            // targets.
            if (auto* source = dynamic_cast<const IFeatureUnlockSource*>(c.get())) {
                std::vector<const LockedFeature*> next;
                source->FeaturesItUnlocks(next);
                unlockable.insert(next.begin(), next.end());
            }
        }
    });
    for (const LockedFeature* f : features)
        if (!f->defaultUnlocked && !unlockable.count(f))
            errors.push_back(file + ": " + f->gameObject().Path() + ": starts locked, but nothing unlocks it");

    // Depth-first over what each feature unlocks; one met again while still open closes a loop.
    enum class Mark { Open, Done };
    // If door unlocks shop and shop unlocks door, both are Open when shop meets door again, and
    // the loop is reported on shop. If door and shop both unlock a pool, the pool is already Done
    // at the second meeting, so a shared dependant is no error.
    std::map<const LockedFeature*, Mark> marks;
    // A std::function because the lambda has to call itself by name.
    std::function<void(const LockedFeature*)> visit = [&](const LockedFeature* f) {
        marks[f] = Mark::Open;
        std::vector<const LockedFeature*> next;
        f->FeaturesItUnlocks(next);
        for (const LockedFeature* n : next) {
            auto it = marks.find(n);
            if (it == marks.end())
                visit(n);
            else if (it->second == Mark::Open)
                errors.push_back(file + ": " + f->gameObject().Path() + ": unlocks " + n->gameObject().Path() +
                                 ", which leads back to it");
        }
        marks[f] = Mark::Done;
    };
    // Each feature is tried as a starting point, since the graph can have separate parts; the
    // marks keep a feature from being walked twice.
    for (const LockedFeature* f : features)
        if (!marks.count(f)) visit(f);
}

} // namespace

void RegisterProgressTypes() {
    engine::ContentValidator::AddSceneCheck("unlock chains", CheckUnlockChains);
    // Each base is registered before the types that name it: LockedFeature before AquariumArea,
    // FeatureUnlocker before the condition and level unlockers. Keep this order when adding a
    // type.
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
    // No base is named: this one derives directly from Behaviour and holds a single feature
    // instead of the FeatureUnlocker links.
    engine::RegisterComponent<MoneyEarnConditionUnlocker>("MoneyEarnConditionUnlocker")
        .Field("moneyEarnToUnlock", &MoneyEarnConditionUnlocker::moneyEarnToUnlock)
        .Field("feature", &MoneyEarnConditionUnlocker::feature);
}
