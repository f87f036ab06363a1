#include "src/game/LoadingGUI.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "src/data/DataManager.h"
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
        if (LoadingGUI* l = self.Get()) l->Hide();
        if (finish) finish();
    }

    static engine::Routine Startup(engine::Ref<LoadingGUI> self) {
        self->Show();
        co_await engine::Wait::RealSeconds(self->minLoadTime);
        while (!DataManager::Ins() || !DataManager::Ins()->IsLoadedDatas())
            co_await engine::Wait::NextFrame();
        // Without a remote-configuration manager there is nothing to wait for.
        while (API::RemoteConfig::RemoteConfigManager::Ins() &&
               !API::RemoteConfig::RemoteConfigManager::Ins()->IsFetchedDatas())
            co_await engine::Wait::NextFrame();
        co_await LoadScene("World");
        if (LoadingGUI* l = self.Get()) l->Hide();
    }

    // Done here rather than with a tween: a map load kills every tween, and a killed fade must
    // not leave the overlay up over the game.
    static engine::Routine FadeOut(engine::Ref<LoadingGUI> self) {
        const float duration = 0.5f;
        float t = 0.0f;
        while (t < duration) {
            co_await engine::Wait::NextFrame();
            LoadingGUI* l = self.Get();
            if (!l) co_return;
            t += engine::Time::UnscaledDeltaTime();
            l->SetAlpha(1.0f - std::min(t / duration, 1.0f));
        }
        if (LoadingGUI* l = self.Get()) {
            l->SetVisible(false);
            l->hiding = {};
        }
    }
};

void LoadingGUI::Start() {
    StartRoutine(LoadingRoutines::Startup(engine::Ref<LoadingGUI>(this)));
}

void LoadingGUI::LoadScene(const std::string& sceneName, std::function<void()> finish) {
    Show();
    StartRoutine(LoadingRoutines::LoadThenHide(engine::Ref<LoadingGUI>(this), sceneName, std::move(finish)));
}

void LoadingGUI::Show() {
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
