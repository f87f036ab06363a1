/*
 * Declares a highlight that scales its own object between two sizes, with one tween shared by both
 * directions.
 */
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "src/ui/HighlightAnimation.h"

#include <glm/glm.hpp>

/// Highlight by growing a little and shrinking back (game time).
class ScaleObject : public HighlightAnimation {
public:
    // Seconds for either direction, whatever distance is left to cover.
    float timeScale = 0.2f;
    glm::vec3 OriginalScale{1.0f};
    glm::vec3 TargetScale{1.1f};
    engine::Ease upEase = engine::Ease::InOutSine;
    engine::Ease downEase = engine::Ease::InOutSine;

    void TurnOn(std::function<void()> finish) override;
    void TurnOff(std::function<void()> finish) override;
    void ResetState() override;
    // The tween acts on this object's transform, so it must end with it.
    void OnDestroy() override { running_.Kill(); }

private:
    void ScaleTo(const glm::vec3& scale, engine::Ease ease, std::function<void()> finish);

    engine::Tween running_;
};
