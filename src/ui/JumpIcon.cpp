/*
 * Runs one flight of a pooled icon: a jump to a random nearby point, then a fade, then the return
 * to the pool. OnSpawn schedules Jump through `start_`, Jump builds the sequence in `running_`,
 * and its completion calls Recyle, which kills both before handing over to the base class.
 */
#include "src/ui/JumpIcon.h"

#include "engine/core/Random.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"

void JumpIcon::OnSpawn() {
    RecylableObject::OnSpawn();
    running_.Kill();
    // The previous flight left the image at alpha 0, so a reused icon needs its opacity back.
    if (engine::UiImage* img = mainImage.Get()) img->SetAlpha(1.0f);
    engine::Ref<JumpIcon> self(this);
    start_.Kill();
    start_ = engine::Tween::DelayedCall(
        0.0f,
        [self] {
            if (JumpIcon* icon = self.Get()) icon->Jump();
        },
        true);
}

void JumpIcon::Jump() {
    engine::Transform& t = transform();
    const glm::vec3 from = t.Position();
    // With `range` 50, x and y each shift by -50 to 50 and z stays.
    const glm::vec3 to =
        from + glm::vec3(engine::Random::Range(-range, range), engine::Random::Range(-range, range), 0.0f);
    engine::Ref<JumpIcon> self(this);
    running_ = engine::Sequence::Create();
    running_.Append(engine::TransformTween::Jump(t, to, forceJump, timeJump));
    if (engine::UiImage* img = mainImage.Get()) {
        engine::Ref<engine::UiImage> ref(img);
        running_.Append(engine::Tween::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                                          [ref](float a) {
                                              if (ref) ref->SetAlpha(a);
                                          },
                                          0.0f, timeFade));
    }
    running_
        .OnComplete([self] {
            if (JumpIcon* icon = self.Get()) icon->Recyle();
        })
        .SetTarget(&gameObject())
        .SetUpdate(true);
    // A sequence that isn't running would not complete later, so the icon goes back now.
    if (!running_.IsActive()) Recyle();
}

void JumpIcon::Recyle() {
    start_.Kill();
    running_.Kill();
    RecylableObject::Recyle();
}
