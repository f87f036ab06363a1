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
class RectTransform;
} // namespace engine

/// The full-screen loading overlay: holds the start-up until the data is in, then loads "World".
class LoadingGUI : public BrivoExtension::Common::Singleton<LoadingGUI> {
public:
    std::vector<engine::Ref<engine::Graphic>> graphics;
    /// The overlay root switched on and off; when unset, the graphics' own objects are.
    engine::Ref<engine::GameObject> panel;
    /// Shortest time (real seconds) the start-up overlay stays up.
    float minLoadTime = 1.0f;
    /// The bar's fill: its right edge follows the progress (a sliced sprite keeps its round end).
    engine::Ref<engine::RectTransform> progressFill;
    /// Fastest the shown bar moves toward the real progress, in bar lengths per real second.
    float fillSpeed = 1.5f;

    /// Real start-up progress, 0 to 1: data tables, remote values, the world, then the map.
    float Progress() const { return progress_; }
    /// The bar as drawn: never backwards, catching up with `Progress`.
    float ShownProgress() const { return shown_; }

    /// Shows the overlay, loads the scene, waits 1 s, hides, then calls `finish`.
    void LoadScene(const std::string& sceneName, std::function<void()> finish);
    /// Overlay on, every graphic at alpha 1.
    void Show();
    /// Fades every graphic out over 0.5 s, then switches the overlay off.
    void Hide();
    bool IsVisible() const;

    void Start() override;
    void Update() override;

private:
    friend struct LoadingRoutines;
    void SetAlpha(float alpha);
    void SetVisible(bool visible);
    void SetProgress(float value);
    void ApplyFill();

    engine::RoutineHandle hiding;
    float progress_ = 0.0f;
    float shown_ = 0.0f;
};
