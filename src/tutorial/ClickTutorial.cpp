#include "src/tutorial/ClickTutorial.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/tutorial/TutorialHoleController.h"

#include <cmath>

void ClickTutorial::Awake() {
    // A press from code (a script's tap) is seen only as the click of the button beneath; the
    // hole filter has just told whether it came through the hole.
    anyClick_ = engine::Button::AnyClick().Subscribe([this](engine::Button& b) {
        if (!showing_ || !TutorialHoleController::IsInTutorialZone) return;
        // The hole uncovers the middle of its button: a button elsewhere is not the one.
        engine::RectTransform* rect = b.gameObject().GetComponent<engine::RectTransform>();
        if (rect && InHole(rect->ScreenCenter())) AdvanceOnce();
    });
}

void ClickTutorial::OnDestroy() {
    anyClick_ = {};
}

void ClickTutorial::StartNewClickTutorial(const ListClickTutorialData& tutorial, std::function<void()> finish) {
    gameObject().SetActive(true);
    showing_ = true;
    currentTutorial = tutorial;
    onFinish = std::move(finish);
    currentIndex = -1;
    firstClickInZone = false;
    NextTutorial();
}

void ClickTutorial::NextTutorial() {
    if (!showing_) return;
    ++currentIndex;
    if (currentIndex < static_cast<int>(currentTutorial.Steps.size()))
        ShowClickTutorial(currentTutorial.Steps[static_cast<std::size_t>(currentIndex)]);
    else
        FinishTutorial();
}

void ClickTutorial::ShowClickTutorial(const ClickTutorialData& step) {
    if (engine::Animator* a = handAnim.Get()) a->SetTrigger("Play");
    handTime_ = 0.0f;
    firstClickInZone = false;
    if (engine::RectTransform* hole = mask.Get()) {
        hole->SetAnchorMin(step.AnchorMin);
        hole->SetAnchorMax(step.AnchorMax);
        hole->SetAnchoredPosition(step.AnchoredPosition);
        hole->SetSizeDelta(step.SizeDelta * kHoleScale);
    }
}

void ClickTutorial::FinishTutorial() {
    showing_ = false;
    gameObject().SetActive(false);
    if (auto finish = std::move(onFinish)) {
        onFinish = nullptr;
        finish();
    }
}

bool ClickTutorial::InHole(glm::vec2 screenPoint) const {
    engine::RectTransform* hole = mask.Get();
    return hole && hole->gameObject().ActiveInHierarchy() && hole->ContainsScreenPoint(screenPoint);
}

void ClickTutorial::AdvanceOnce() {
    const long long frame = engine::Time::FrameCount();
    if (frame == advancedFrame_) return;
    advancedFrame_ = frame;
    firstClickInZone = false;
    NextTutorial();
}

void ClickTutorial::Update() {
    // The hole filter answers for the touch it was just asked about; by now that is over.
    TutorialHoleController::IsInTutorialZone = false;
    if (!showing_) return;
    handTime_ += engine::Time::UnscaledDeltaTime();
    if (engine::RectTransform* h = hand.Get()) {
        // A finger pressing twice a second.
        const float press = std::abs(std::sin(handTime_ * 3.14159265f * 2.0f));
        h->gameObject().transform().SetLocalScale(glm::vec3(1.0f - 0.15f * press));
    }
    engine::Input* input = engine::Input::Current();
    if (!input) return;
    for (const engine::PointerState& p : input->Pointers()) {
        if (p.pressedThisFrame) firstClickInZone = InHole(p.position);
        if (p.releasedThisFrame) {
            const bool inside = firstClickInZone && InHole(p.position);
            firstClickInZone = false;
            if (inside) AdvanceOnce();
        }
    }
}
