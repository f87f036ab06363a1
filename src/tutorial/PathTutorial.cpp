/*
 * Draws a straight line from a start object to a target and places an arrow at the target. Show
 * records both ends and the target's spawn generation; Update then checks the target, takes the
 * focused character as the start and rebuilds the points. A target that no longer qualifies makes
 * the guide recycle itself, while StopTutorial only clears the flag and leaves the hiding to the
 * next Update. LineOffsetAnimation separately scrolls a line's texture.
 */
#include "src/tutorial/PathTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "src/art/GuideLineArt.h"
#include "src/game/AquariumManager.h"

#include <algorithm>
#include <cmath>

std::vector<glm::vec3> PathTutorial::StraightPoints(glm::vec3 start, glm::vec3 target) {
    std::vector<glm::vec3> result{start, target};
    // Taken before the loop changes either point. Ends at -3 and 2 both finish at 2.2; if both are
    // below zero, say -3 and -1, they finish at -0.8.
    const float top = std::max(start.y, target.y);
    for (glm::vec3& p : result) {
        if (p.y < 0.0f) p.y = top;
        p.y += kLift;
    }
    return result;
}

void PathTutorial::Show(engine::GameObject* player, engine::GameObject* target) {
    startPosition.Reset(player);
    targetPosition.Reset(target);
    // A pooled target can come back as the same object in a new role, so the pointer alone is not
    // enough; HasTarget compares this number as well.
    targetGeneration_ = target ? target->SpawnGeneration() : 0;
    isShowing = true;
    if (HasTarget()) ShowStraightTutorial();
}

void PathTutorial::Recyle() {
    engine::Log::Debug("Recyle");
    isShowing = false;
    targetPosition.Reset();
    Hide();
    RecylableObject::Recyle();
}

void PathTutorial::OnChangePlayer(engine::GameObject* player) {
    // A null player keeps the previous start, so the line does not lose its origin.
    if (player) startPosition.Reset(player);
}

bool PathTutorial::HasTarget() const {
    const engine::GameObject* t = targetPosition.Get();
    return t && !t->IsDestroying() && t->ActiveInHierarchy() && t->SpawnGeneration() == targetGeneration_;
}

void PathTutorial::Start() {
    if (!line) line.Reset(gameObject().GetComponentInChildren<engine::LineRenderer>());
    game::GuideLineArt::Build();
    if (engine::LineRenderer* l = line.Get(); l && l->material.texture.empty())
        l->material.texture = game::GuideLineArt::kTexture;
}

float PathTutorial::TileRepeats(float length, float width) {
    // One chevron tile is twice as long as the line is wide, so chevrons keep their shape.
    const float tile = std::max(width, 0.05f) * 2.0f;
    return std::max(1.0f, length / tile);
}

void PathTutorial::Update() {
    if (!isShowing) {
        Hide();
        return;
    }
    if (!HasTarget()) {
        Recyle();
        return;
    }
    // Always from the character the camera follows, whoever that is now.
    if (AquariumManager* m = AquariumManager::Ins())
        if (engine::GameObject* focus = m->FocusingFisherMan()) OnChangePlayer(focus);
    ShowStraightTutorial();
}

void PathTutorial::ShowStraightTutorial() {
    const engine::GameObject* start = startPosition.Get();
    const engine::GameObject* target = targetPosition.Get();
    if (!start || !target) {
        Hide();
        return;
    }
    points = StraightPoints(start->transform().Position(), target->transform().Position());
    if (engine::LineRenderer* l = line.Get()) {
        // The points are world positions, so the renderer must not apply its own transform to
        // them.
        l->useWorldSpace = true;
        l->SetPositions(points);
        l->material.textureScale.x = TileRepeats(glm::distance(points[0], points[1]), l->startWidth);
    }
    if (engine::GameObject* arrow = pointerArrow.Get()) {
        arrow->SetActive(true);
        arrow->transform().SetPosition(target->transform().Position());
    }
}

void PathTutorial::Hide() {
    points.clear();
    if (engine::LineRenderer* l = line.Get()) l->SetPositions({});
    if (engine::GameObject* arrow = pointerArrow.Get()) arrow->SetActive(false);
}

void LineOffsetAnimation::Start() {
    if (!line) line.Reset(gameObject().GetComponent<engine::LineRenderer>());
}

// fmod keeps the sign, so a negative speed scrolls through 0 to -1: an offset of -0.9 moved by
// -0.15 becomes -1.05 and wraps to -0.05.
void LineOffsetAnimation::Update() {
    // Wrapped to one tile, which looks the same and keeps the float precise over long runs.
    if (engine::LineRenderer* l = line.Get())
        l->material.textureOffset.x = std::fmod(l->material.textureOffset.x + speed * engine::Time::DeltaTime(), 1.0f);
}
