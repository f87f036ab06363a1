#pragma once

#include "app/FrameStats.h"
#include "app/Options.h"
#include "engine/assets/Json.h"
#include "engine/event/Subscription.h"
#include "engine/render/RenderScalePicker.h"
#include "engine/render/Window.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class LayerMatrix;
class SqlitePreferenceStore;
class World;
} // namespace engine

namespace app {

class ScriptPlayer;

/// One run of the game over an open save: the world with its systems, a window when one is asked
/// for and can be opened, the frame loop until the budget, a scripted quit, a closed window or
/// `stop`, and what is written at the end (frame figures, the scene dump).
class GameSession {
public:
    GameSession(const Options& options, engine::SqlitePreferenceStore& store, ScriptPlayer* script,
                const std::atomic<bool>& stop);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Builds the world and loads `firstScene`; false with `error` when it can't be loaded.
    bool Start(const std::string& firstScene, const engine::LayerMatrix& layers, std::string& error);
    /// Runs frames until the run should end.
    void Run();
    /// Why the game asked to stop because it cannot go on (empty for an ordinary end).
    const std::string& FatalStopReason() const;
    /// Writes the frame figures, tells the world the game quits and takes it down; returns the
    /// scene dump (null unless asked for).
    engine::Json Finish();

private:
    void BuildWorld(const engine::LayerMatrix& layers);
    void OpenWindow();
    void ChooseRenderScale();
    bool Running() const;
    bool BudgetSpent() const;
    void StepWindowed();
    void StepHeadless();
    /// Feeds the start-up render-scale measurement with one drawn frame's busy time.
    void MeasureFrame(std::chrono::steady_clock::time_point frameStart);

    const Options& o_;
    engine::SqlitePreferenceStore& store_;
    ScriptPlayer* script_;
    const std::atomic<bool>& stop_;
    std::unique_ptr<engine::World> world_;
    engine::Window window_;
    engine::Subscription cheats_;
    bool windowed_ = false;
    std::optional<engine::RenderScalePicker> scalePicker_;
    bool measureAntiAliasing_ = false; ///< the picker decides anti-aliasing and saves it
    engine::Subscription scaleRestart_;
    std::chrono::steady_clock::time_point last_;
    /// Frame times are kept only when asked for, so a long session does not grow a list.
    bool keepStats_ = false;
    FrameStats stats_;
};

} // namespace app
