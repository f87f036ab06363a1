#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/tutorial/Tutorial.h"

#include <cstdint>

class PathTutorial;

/// Draws a guide to a place: this object, or `target` when set. A target that is destroyed ends
/// the step, so the chain never waits on it; one switched off shows no guide until it is back.
class TutorialPoint : public Tutorial {
public:
    engine::Ref<PathTutorial> tutorialPrefab;
    engine::Ref<engine::GameObject> target;
    engine::Ref<PathTutorial> tutorial_;

    void Begin() override;
    void Complete() override;
    void Update() override;

private:
    engine::GameObject* Target();
    void ShowGuide();
    void DropGuide();

    std::uint32_t guideGeneration_ = 0;
    bool usesTarget_ = false;
};

/// Spawns a guide from the character the camera follows to `target` (null without a pool,
/// template or character).
PathTutorial* SpawnPathGuide(PathTutorial* prefab, engine::GameObject* target);
/// The guide is still the one spawned then (not recycled by itself since).
bool GuideAlive(const PathTutorial* guide, std::uint32_t generation);
