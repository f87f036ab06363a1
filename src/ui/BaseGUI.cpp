/*
 * Opens and closes a screen, through its GUIAnim when it has one and at once otherwise. Each Open
 * or Close that takes effect gets a new transition number, and an animation's end acts only while
 * its number is current. A finish overtaken by a later change is therefore never called.
 */
#include "src/ui/BaseGUI.h"

#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "src/audio/AudioManager.h"

using BrivoExtension::Common::Audio::AudioManager;

void BaseGUI::Awake() {
    EnsureSetUp();
}

void BaseGUI::EnsureSetUp() {
    if (setUpDone) return;
    // Set before the call, so an Open or Close made inside SetUp does not run it again.
    setUpDone = true;
    SetUp();
}

void BaseGUI::SetUp() {
    anim.Reset(GetComponent<GUIAnim>());
}

engine::Canvas* BaseGUI::MainCanvas() {
    if (!mainCanvas) mainCanvas.Reset(GetComponent<engine::Canvas>());
    return mainCanvas.Get();
}

void BaseGUI::PlayOpenSounds() {
    AudioManager* audio = AudioManager::Ins();
    if (!audio || openSounds.empty()) return;
    if (openSoundType == PlaySoundType::Random) {
        audio->PlaySFX(openSounds[engine::Random::Range(0, static_cast<int>(openSounds.size()))].asset);
        return;
    }
    for (auto& clip : openSounds)
        audio->PlaySFX(clip.asset);
}

void BaseGUI::Open(GuiParams, std::function<void()> finish) {
    EnsureSetUp();
    if (isOpenning) return;
    PlayOpenSounds();
    isOpenning = true;
    const unsigned mine = ++transition;
    if (GUIAnim* a = anim.Get()) {
        gameObject().SetActive(true);
        isAnimating = true;
        engine::Ref<BaseGUI> self(this);
        a->Open([self, mine, finish = std::move(finish)] {
            BaseGUI* gui = self.Get();
            if (!gui || gui->transition != mine) return;
            gui->isAnimating = false;
            if (finish) finish();
        });
        return;
    }
    // Here finish runs before the object is activated; on the animated path it runs after.
    if (finish) finish();
    gameObject().SetActive(true);
}

void BaseGUI::Close(std::function<void()> finish) {
    EnsureSetUp();
    const unsigned mine = ++transition;
    GUIAnim* a = anim.Get();
    // A second Close during the animation finds isOpenning false and hides the screen at once
    // below, and its new number cancels the pending end.
    if (a && isOpenning && gameObject().ActiveInHierarchy()) {
        isOpenning = false;
        isAnimating = true;
        engine::Ref<BaseGUI> self(this);
        a->Close([self, mine, finish = std::move(finish)] {
            BaseGUI* gui = self.Get();
            if (!gui || gui->transition != mine) return; // reopened meanwhile: stay open
            gui->isAnimating = false;
            gui->gameObject().SetActive(false);
            if (finish) finish();
        });
        return;
    }
    isOpenning = false;
    isAnimating = false;
    if (finish) finish();
    gameObject().SetActive(false);
}
