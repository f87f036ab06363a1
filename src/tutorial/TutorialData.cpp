/*
 * Reads and writes a screen tutorial's completion in stored preferences under its own key, with
 * the global skip counting as completed.
 */
#include "src/tutorial/TutorialData.h"

#include "src/core/PreferenceStoreExtension.h"
#include "src/tutorial/Tutorial.h"

using BrivoExtension::PreferenceStoreExtension;

bool TutorialData::IsCompleted() const {
    return Tutorial::IsSkipped() || PreferenceStoreExtension::GetBool(CompleteKey(), false);
}

void TutorialData::CompleteTutorial() const {
    PreferenceStoreExtension::SetBool(CompleteKey(), true);
}
