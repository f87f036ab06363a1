/*
 * Shows a combo count as a badge dressed by tier, pops it, waits, then deactivates the object.
 * ShowCombo may be called again while the badge is up: killing the old sequence also cancels its
 * pending hide, and the pop starts over from scale 1.
 */
#include "src/ui/ComboEffect.h"

#include "engine/tween/TransformTween.h"

void ComboEffect::Start() {
    // A combo shown before the first frame stays up.
    if (!shown_) gameObject().SetActive(false);
}

int ComboEffect::Tier(int comboCount) {
    if (comboCount < 50) return 0;
    if (comboCount < 100) return 1;
    if (comboCount < 150) return 2;
    if (comboCount < 300) return 3;
    return 4;
}

void ComboEffect::ShowCombo(int comboCount) {
    shown_ = true;
    gameObject().SetActive(true);
    const auto tier = static_cast<std::size_t>(Tier(comboCount));
    // A tier past the end of the list keeps the sprite already set. Colours are checked on their
    // own, as the two lists may differ in length.
    if (engine::UiImage* img = comboImage.Get(); img && tier < comboSprites.size())
        img->SetSpriteName(comboSprites[tier]);
    if (engine::Text* text = comboText.Get()) {
        text->SetText("x" + std::to_string(comboCount));
        if (tier < comboColors.size()) text->color = comboColors[tier];
    }
    running_.Kill();
    engine::Transform& t = transform();
    t.SetLocalScale(glm::vec3(1.0f));
    engine::Ref<ComboEffect> self(this);
    running_ = engine::Sequence::Create();
    // With the defaults the badge stays up for 0.15 + 0.15 + 1.0 = 1.3 seconds.
    running_.Append(engine::TransformTween::Scale(t, scale, timeScale))
        .Append(engine::TransformTween::Scale(t, 1.0f, timeScale))
        .AppendInterval(timeShow)
        .AppendCallback([self] {
            if (ComboEffect* c = self.Get()) c->gameObject().SetActive(false);
        })
        .SetTarget(&gameObject());
}
