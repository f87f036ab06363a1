#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

/// The "x12" badge of a combo: a picture and colour per tier, a pop, then it hides (game time).
class ComboEffect : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> comboImage;
    engine::Ref<engine::Text> comboText;
    float scale = 1.3f;
    float timeScale = 0.15f;
    float timeShow = 1.0f;
    /// One per tier, lowest first.
    std::vector<std::string> comboSprites;
    std::vector<engine::Color> comboColors;

    void Start() override;
    void OnDestroy() override { running_.Kill(); }

    void ShowCombo(int comboCount);
    /// 0 below 50, 1 below 100, 2 below 150, 3 below 300, else 4.
    static int Tier(int comboCount);

private:
    engine::Sequence running_;
    bool shown_ = false;
};
