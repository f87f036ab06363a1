#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "src/ui/LoopingAnim.h"

#include <glm/glm.hpp>

enum class AnimAxis { X = 0, Y = 1, Z = 2 };
enum class AnimPivot { Upper = 0, Middle = 1, Bottom = 2 };

/// Floats back and forth along one local axis, forever (real time). `pivot` says where the
/// rest position lies on the path: at its top, in its middle or at its bottom.
class YoYoAnimation : public LoopingAnim {
public:
    float distance = 0.1f;
    float timeDo = 1.0f;
    AnimAxis axis = AnimAxis::Y;
    AnimPivot pivot = AnimPivot::Upper;
    engine::LoopType loopType = engine::LoopType::Yoyo;

    void Play() override;
    /// Back at the rest position.
    void Stop() override;

private:
    engine::Tween running_;
    glm::vec3 rest_{0.0f};
    bool hasRest_ = false;
};
