/*
 * Tests the level at start and after each level-up; repeated passes change nothing, because
 * TryUnlock ignores unlocked features.
 */
#include "src/progress/LevelConditionUnlocker.h"

#include "src/data/DataManager.h"

void LevelConditionUnlocker::Start() {
    onLevelUp_ = DataManager::OnLevelUp.Subscribe([this] { Check(); });
    Check();
}

void LevelConditionUnlocker::Check() {
    if (DataManager::Level() >= levelToUnlock) UnlockFeature();
}
