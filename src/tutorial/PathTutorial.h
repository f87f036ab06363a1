#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/core/RecylableObject.h"

#include <cstdint>
#include <vector>

namespace engine {
class LineRenderer;
}

/// A pooled guide: a line from the character the camera follows to a target, with an arrow over
/// the target. It goes back to the pool by itself when its target is destroyed, switched off or
/// respawned from a pool, so it never points at nothing.
class PathTutorial : public BrivoExtension::Common::RecylableObject {
public:
    static constexpr float kLift = 0.2f;

    engine::Ref<engine::GameObject> pointerArrow;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::GameObject> startPosition;
    engine::Ref<engine::GameObject> targetPosition;
    std::vector<glm::vec3> points;
    bool isShowing = false;

    /// The straight guide's points: below-water ends are drawn at the higher end's height, then
    /// everything is raised a little so the line stays visible.
    static std::vector<glm::vec3> StraightPoints(glm::vec3 start, glm::vec3 target);
    /// How many texture tiles a line of that length and width shows (at least one).
    static float TileRepeats(float length, float width);

    void Show(engine::GameObject* player, engine::GameObject* target);
    void StopTutorial() { isShowing = false; }
    void Recyle() override;
    void OnChangePlayer(engine::GameObject* player);
    /// The target still stands where it was when shown.
    bool HasTarget() const;

    void Start() override;
    void Update() override;

private:
    void ShowStraightTutorial();
    void Hide();

    std::uint32_t targetGeneration_ = 0;
};

/// Scrolls the line's texture so its dashes flow toward the target.
class LineOffsetAnimation : public engine::Behaviour {
public:
    float speed = -1.5f;
    engine::Ref<engine::LineRenderer> line;

    void Start() override;
    void Update() override;
};
