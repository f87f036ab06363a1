/*
 * Runs an endless linear rotation by full turns about the chosen axes.
 */
#include "src/ui/SpinningAnim.h"

#include "engine/tween/TransformTween.h"

void SpinningAnim::Play() {
    running_.Kill();
    const glm::vec3 turn(spinX ? 360.0f : 0.0f, spinY ? 360.0f : 0.0f, spinZ ? 360.0f : 0.0f);
    // With no axis chosen or no positive duration, the object stays still.
    if (turn == glm::vec3(0.0f) || timeDo <= 0.0f) return;
    running_ = engine::TransformTween::RotateBy(transform(), turn, timeDo, true)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1, engine::LoopType::Incremental)
                   .SetUpdate(true);
}
