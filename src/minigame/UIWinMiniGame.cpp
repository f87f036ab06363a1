/*
 * Plays the win screen's entrance and handles its way out. SetUp ties the back button to Back;
 * Open starts two pipe slides and one delayed burst for each entry of winVfx. The animation
 * callbacks look their targets up through a Ref on each run, so one that is gone is skipped.
 */
#include "src/minigame/UIWinMiniGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/minigame/MinigameManager.h"
#include "src/minigame/WinBurst.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"

namespace {

void SlideX(const engine::Ref<engine::RectTransform>& ref, float x) {
    engine::RectTransform* rect = ref.Get();
    if (!rect) return;
    engine::Tween::To([ref] { return ref.Get() ? ref.Get()->AnchoredPosition().x : 0.0f; },
                      [ref](float v) {
                          // Only x is driven; y is read afresh on each step, so a vertical change
                          // made during the slide is kept.
                          if (engine::RectTransform* r = ref.Get())
                              r->SetAnchoredPosition({v, r->AnchoredPosition().y});
                      },
                      x, 1.0f)
        .SetTarget(&rect->gameObject())
        .SetEase(engine::Ease::InOutSine);
}

} // namespace

void UIWinMiniGame::SetUp() {
    BaseGUI::SetUp();
    if (engine::Button* b = backButton.Get()) onBack_ = b->onClick.Subscribe([this] { Back(); });
}

void UIWinMiniGame::Open(GuiParams initParams, std::function<void()> finish) {
    BaseGUI::Open(std::move(initParams), std::move(finish));
    SlideX(pipe1, -50.0f);
    SlideX(pipe2_, 50.0f);
    for (auto& fx : winVfx) {
        engine::Ref<WinBurst> burst = fx;
        // The delay falls between 1.0 and 1.3, so the bursts start staggered, once the slides of
        // length 1.0 have run.
        engine::Tween::DelayedCall(1.0f + engine::Random::Range(0.0f, 0.3f), [burst] {
            if (WinBurst* b = burst.Get()) b->Play();
        });
    }
}

void UIWinMiniGame::Back() {
    if (GUIController* gui = GUIController::Ins()) gui->HideGUI(GuiName::WinMiniGame);
    // The repair was kept when the puzzle was won; the map's tank manager takes it.
    MinigameManager::LoadWorld();
}
