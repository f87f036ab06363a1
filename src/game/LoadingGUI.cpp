/*
 * Drives the loading overlay, both for the start-up and for single scene loads. Start runs the
 * Startup routine, which waits in turn for the saved data, the remote values, the world scene and
 * the map, raising progress_ at each stage. Update moves shown_ toward progress_ and ApplyFill
 * draws it, so the bar glides while the real progress jumps. Show and Hide share the hiding
 * handle, which lets either one cancel a fade in progress.
 */
#include "src/game/LoadingGUI.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/data/DataManager.h"
#include "src/game/GameManager.h"
#include "src/game/SceneNames.h"
#include "src/services/RemoteConfigManager.h"

#include <algorithm>

struct LoadingRoutines {
    static engine::Routine LoadScene(std::string sceneName) {
        auto op = engine::World::Current()->Scenes().LoadSceneAsync(sceneName);
        while (!op->isDone)
            co_await engine::Wait::NextFrame();
        co_await engine::Wait::RealSeconds(1.0);
    }

    static engine::Routine LoadThenHide(engine::Ref<LoadingGUI> self, std::string sceneName,
                                        std::function<void()> finish) {
        co_await LoadScene(std::move(sceneName));
        // Hide only starts the fade, so finish is called while the overlay is still fading out.
        if (LoadingGUI* l = self.Get()) l->Hide();
        if (finish) finish();
    }

    static engine::Routine Startup(engine::Ref<LoadingGUI> self) {
        self->Show();
        self->SetProgress(0.05f);
        // Unscaled time, so minLoadTime is measured in real seconds whatever the time scale.
        const double shownAt = engine::Time::UnscaledTime();
        while (!DataManager::Ins() || !DataManager::Ins()->IsLoadedDatas())
            co_await engine::Wait::NextFrame();
        if (LoadingGUI* l = self.Get()) l->SetProgress(0.3f);
        // Without a remote-configuration manager there is nothing to wait for.
        while (API::RemoteConfig::RemoteConfigManager::Ins() &&
               !API::RemoteConfig::RemoteConfigManager::Ins()->IsFetchedDatas())
            co_await engine::Wait::NextFrame();
        if (LoadingGUI* l = self.Get()) l->SetProgress(0.5f);
        auto world = engine::World::Current()->Scenes().LoadSceneAsync(SceneNames::kWorld);
        while (!world->isDone) {
            // The world fills the stretch from 0.5 to 0.7: half loaded gives 0.6.
            if (LoadingGUI* l = self.Get()) l->SetProgress(0.5f + 0.2f * world->progress);
            co_await engine::Wait::NextFrame();
        }
        if (LoadingGUI* l = self.Get()) l->SetProgress(0.7f);
        // The world starts the map load as it wakes; content without a map goes on after a moment.
        const double worldAt = engine::Time::UnscaledTime();
        // The map load is started by GameManager, so it is looked up afresh each frame until it
        // appears.
        while (true) {
            const GameManager* gm = GameManager::Ins();
            auto map = gm ? gm->MapLoad() : nullptr;
            if (map && map->isDone) break;
            // The one-second limit applies only while no load exists. A map that has begun loading
            // is waited for however long it takes.
            if (!map && engine::Time::UnscaledTime() - worldAt > 1.0) break;
            // The map fills the last stretch, from 0.7 to 1: half loaded gives 0.85.
            if (LoadingGUI* l = self.Get(); l && map) l->SetProgress(0.7f + 0.3f * map->progress);
            co_await engine::Wait::NextFrame();
        }
        if (LoadingGUI* l = self.Get()) l->SetProgress(1.0f);
        // The bar is seen full, and the first frames of the map settle behind the screen.
        auto done = [self, shownAt] {
            // A destroyed overlay counts as done, or the wait would never end.
            const LoadingGUI* l = self.Get();
            return !l ||
                   (l->ShownProgress() >= 1.0f && engine::Time::UnscaledTime() - shownAt >= double(l->minLoadTime));
        };
        co_await engine::Wait::Until(done);
        co_await engine::Wait::RealSeconds(0.3);
        if (LoadingGUI* l = self.Get()) l->Hide();
    }

    // Done here rather than with a tween: a map load kills every tween, and a killed fade must
    // not leave the overlay up over the game.
    static engine::Routine FadeOut(engine::Ref<LoadingGUI> self) {
        const float duration = 0.5f;
        float t = 0.0f;
        while (t < duration) {
            co_await engine::Wait::NextFrame();
            // Fetched again after each wait, since the overlay may be destroyed between frames.
            LoadingGUI* l = self.Get();
            if (!l) co_return;
            t += engine::Time::UnscaledDeltaTime();
            // Linear in real time: 0.125 s into the fade, alpha is 0.75. The min stops a long
            // frame from taking it below 0.
            l->SetAlpha(1.0f - std::min(t / duration, 1.0f));
        }
        if (LoadingGUI* l = self.Get()) {
            l->SetVisible(false);
            // Clears the handle, so a later Show or Hide does not try to stop a finished routine.
            l->hiding = {};
        }
    }
};

void LoadingGUI::Start() {
    StartRoutine(LoadingRoutines::Startup(engine::Ref<LoadingGUI>(this)));
}

void LoadingGUI::Update() {
    if (shown_ >= progress_) return;
    // With fillSpeed 1.5 and a 0.02 s frame the bar gains 0.03, so 0.30 becomes 0.33. The min
    // stops it at the real progress.
    shown_ = std::min(progress_, shown_ + fillSpeed * engine::Time::UnscaledDeltaTime());
    ApplyFill();
}

void LoadingGUI::SetProgress(float value) {
    // The max ignores any value below the current one, so progress never runs backwards.
    progress_ = std::max(progress_, std::clamp(value, 0.0f, 1.0f));
}

void LoadingGUI::ApplyFill() {
    engine::RectTransform* fill = progressFill.Get();
    if (!fill) return;
    // Never narrower than it is tall, so the round end stays round from the first frame.
    float least = 0.0f;
    // A bar 400 wide and 20 high gives a least of 0.05, so a shown progress of 0.02 is drawn as
    // 0.05. The width check prevents a division by zero.
    if (const engine::RectTransform* bar = fill->ParentRect(); bar && bar->Size().x > 0.0f)
        least = std::clamp(bar->Size().y / bar->Size().x, 0.0f, 1.0f);
    fill->SetAnchorMax({std::max(shown_, least), fill->AnchorMax().y});
}

void LoadingGUI::LoadScene(const std::string& sceneName, std::function<void()> finish) {
    Show();
    StartRoutine(LoadingRoutines::LoadThenHide(engine::Ref<LoadingGUI>(this), sceneName, std::move(finish)));
}

void LoadingGUI::Show() {
    // A fade left running would go on lowering alpha and then switch off the overlay just shown.
    if (hiding.Valid()) StopRoutine(hiding);
    hiding = {};
    SetVisible(true);
    SetAlpha(1.0f);
}

void LoadingGUI::Hide() {
    if (hiding.Valid()) StopRoutine(hiding);
    hiding = StartRoutine(LoadingRoutines::FadeOut(engine::Ref<LoadingGUI>(this)));
}

bool LoadingGUI::IsVisible() const {
    // A fading overlay still counts as visible, because it is switched off only when the fade
    // ends.
    if (engine::GameObject* p = panel.Get()) return p->ActiveSelf();
    for (auto& g : graphics)
        if (g && g->gameObject().ActiveSelf()) return true;
    return false;
}

void LoadingGUI::SetAlpha(float alpha) {
    for (auto& g : graphics)
        if (g) g->SetAlpha(alpha);
}

void LoadingGUI::SetVisible(bool visible) {
    if (engine::GameObject* p = panel.Get()) {
        p->SetActive(visible);
        return;
    }
    for (auto& g : graphics)
        if (g) g->gameObject().SetActive(visible);
}
