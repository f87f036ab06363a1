/*
 * Tracks whether a one-time tutorial has begun, in memory, and whether it is completed or skipped,
 * in stored preferences. CheckToShow guards Begin, and Complete saves before raising its event, so
 * handlers already see the tutorial as completed.
 */
#include "src/tutorial/Tutorial.h"

#include "src/core/PreferenceStoreExtension.h"

using BrivoExtension::PreferenceStoreExtension;

std::string Tutorial::CompleteKey() {
    return std::string(kCompletePrefix) + UniqueID();
}

bool Tutorial::IsCompleted() {
    return IsSkipped() || PreferenceStoreExtension::GetBool(CompleteKey(), false);
}

bool Tutorial::IsSkipped() {
    return PreferenceStoreExtension::GetBool(kSkippedKey, false);
}

void Tutorial::SetSkipped() {
    PreferenceStoreExtension::SetBool(kSkippedKey, true);
}

void Tutorial::CheckToShow() {
    if (IsCompleted() || isBegan) return;
    Begin();
}

void Tutorial::Begin() {
    isBegan = true;
    OnBegin();
}

void Tutorial::Complete() {
    if (IsCompleted()) return;
    PreferenceStoreExtension::SetBool(CompleteKey(), true);
    isBegan = false;
    OnComplete();
}
