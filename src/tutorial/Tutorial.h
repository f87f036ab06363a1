#pragma once

#include "engine/event/Event.h"
#include "src/data/IdentifiedObject.h"

#include <string>

/// A one-time guide placed in the map: begun by a trigger on its object, finished by itself or
/// a completer there. Completion is saved under the object's UniqueID, so a finished guide never
/// comes back; a begun one that was not finished begins again in the next run.
class Tutorial : public IdentifiedObject {
public:
    static constexpr const char* kCompletePrefix = "IS_SHOWED_TUTORIAL";
    /// Saved once the player (a tester) skipped every tutorial: later maps' guides count as done.
    static constexpr const char* kSkippedKey = "IS_SKIPPED_TUTORIAL";

    engine::Event<> OnBegin;
    engine::Event<> OnComplete;

    bool IsBegan() const { return isBegan; }
    /// Completed, or every tutorial was skipped.
    bool IsCompleted();
    static bool IsSkipped();
    static void SetSkipped();
    std::string CompleteKey();

    /// Begins unless completed or already begun.
    void CheckToShow();
    virtual void Begin();
    /// Saves the completion and raises OnComplete, once over the game's lifetime.
    virtual void Complete();

protected:
    bool isBegan = false;
};
