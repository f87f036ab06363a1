#pragma once

/// A quest counter that game events feed. The daily quests (a folder above) implement it, so
/// the aquarium's events can reach them without knowing them.
class IQuestProgress {
public:
    virtual ~IQuestProgress() = default;
    /// Adds `num` unless the quest is already complete.
    virtual void IncreaseProgress(int num) = 0;
};
