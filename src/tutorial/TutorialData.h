#pragma once

#include "src/data/ListBaseData.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

/// One hole of a screen tutorial, in the overlay's layout terms.
struct ClickTutorialData {
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 SizeDelta{100.0f};
};

/// The holes of a screen tutorial, in order.
struct ListClickTutorialData {
    std::vector<ClickTutorialData> Steps;
};

/// A screen tutorial: the speaker's lines ("_" is a line break), then the holes to tap.
/// Saved as completed only after its last tap.
class TutorialData : public BaseData {
public:
    static constexpr const char* kCompletePrefix = "IS_COMPLETE_UI_TUTORIAL";

    std::vector<std::string> Conversation;
    ListClickTutorialData ClickTutorial_;

    std::string CompleteKey() const { return std::string(kCompletePrefix) + ID; }
    /// Completed, or every tutorial was skipped.
    bool IsCompleted() const;
    void CompleteTutorial() const;
};

class ListTutorialData : public ListBaseData<TutorialData> {};
