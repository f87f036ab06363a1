#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "src/core/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Graphic;
}

/// The full-screen loading overlay: holds the start-up until the data is in, then loads "World".
class LoadingGUI : public BrivoExtension::Common::Singleton<LoadingGUI> {
public:
    std::vector<engine::Ref<engine::Graphic>> graphics;
    /// The overlay root switched on and off; when unset, the graphics' own objects are.
    engine::Ref<engine::GameObject> panel;
    /// Shortest time (real seconds) the start-up overlay stays up.
    float minLoadTime = 1.0f;

    /// Shows the overlay, loads the scene, waits 1 s, hides, then calls `finish`.
    void LoadScene(const std::string& sceneName, std::function<void()> finish);
    /// Overlay on, every graphic at alpha 1.
    void Show();
    /// Fades every graphic out over 0.5 s, then switches the overlay off.
    void Hide();
    bool IsVisible() const;

    void Start() override;

private:
    friend struct LoadingRoutines;
    void SetAlpha(float alpha);
    void SetVisible(bool visible);

    engine::RoutineHandle hiding;
};
