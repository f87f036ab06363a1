/*
 * Flies a pooled icon to its row: it pops up from nothing at its start point, drops its plus sign,
 * slides to a world position, then reports back and recycles itself.
 */
#include "src/ui/play/CollectedMarinerIcon.h"

#include "engine/tween/TransformTween.h"
#include "engine/ui/RectTransform.h"

void CollectedMarinerIcon::SetImage(const std::string& sprite) {
    if (engine::UiImage* a = avatar.Get()) a->SetSpriteName(sprite);
}

void CollectedMarinerIcon::PlayGetAnimation(glm::vec2 anchorPos, const glm::vec3& targetPos,
                                            std::function<void()> finish) {
    // The icon is reused, so a tween from an earlier flight must not go on moving it; the plus
    // sign, place and scale are set afresh for the same reason.
    scaleTween.Kill();
    if (engine::GameObject* plus = plusImage.Get()) plus->SetActive(true);
    if (auto* r = GetComponent<engine::RectTransform>()) r->SetAnchoredPosition(anchorPos);
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Ref<CollectedMarinerIcon> self(this);
    scaleTween = engine::Sequence::Create();
    scaleTween.Append(engine::TransformTween::Scale(transform(), 1.0f, timeScale).SetEase(engine::Ease::OutBack))
        .AppendCallback([self] {
            if (CollectedMarinerIcon* icon = self.Get())
                if (engine::GameObject* plus = icon->plusImage.Get()) plus->SetActive(false);
        })
        .Append(engine::TransformTween::Move(transform(), targetPos, timeMove).SetEase(engine::Ease::Linear))
        .SetTarget(&gameObject())
        .SetUpdate(true)
        .OnComplete([self, finish = std::move(finish)] {
            // The caller is told first, and the icon is looked up only afterwards, because the
            // callback may have removed it.
            if (finish) finish();
            if (CollectedMarinerIcon* icon = self.Get()) icon->Recyle();
        });
    if (!scaleTween.IsActive()) {
        if (finish) finish();
        Recyle();
    }
}
