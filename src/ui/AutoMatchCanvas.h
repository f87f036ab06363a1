#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

/// Fits the canvas to the screen's shape: wider than the design, it matches height; narrower,
/// width. Follows window resizes.
class AutoMatchCanvas : public engine::Behaviour {
public:
    float defaultWidth = 720.0f;
    float defaultHeight = 1280.0f;

    void Awake() override { Apply(); }
    void LateUpdate() override;
    /// 1 (match height) when `screen` is wider than the design's aspect, else 0 (width).
    float MatchFor(glm::ivec2 screen) const;

private:
    void Apply();

    glm::ivec2 applied_{0};
};
