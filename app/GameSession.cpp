/*
 * Carries one session from building the world to taking it down. Start creates the world and its
 * systems, tries for a window, settles the render scale and loads the first scene. Run then steps
 * frames until Running turns false, by real time with a window and by a fixed step without one.
 * Finish writes the figures and destroys the world, so a fatal stop reason has to be read before
 * it. Start must come first, since the other steps use the world it makes.
 */
#include "app/GameSession.h"

#include "app/Autoplayer.h"
#include "app/SceneDump.h"
#include "app/ScriptPlayer.h"
#include "engine/assets/ObjectIO.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugPanel.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "src/game/DebugCheats.h"
#include "src/services/GameServices.h"
#include "src/ui/SettingGUI.h"

#include <cmath>

namespace app {
namespace {

constexpr const char* kRenderScaleKey = "RENDER_SCALE";

} // namespace

// Options, store and stop flag are held by reference, so the caller keeps them alive for the whole
// session. The script may be null.
GameSession::GameSession(const Options& options, engine::SqlitePreferenceStore& store, ScriptPlayer* script,
                         const std::atomic<bool>& stop)
    : o_(options), store_(store), script_(script), stop_(stop), keepStats_(!options.statsFile.empty()) {}

// Covers a session left without Finish, such as one whose Start failed. After Finish world_ is
// null, so nothing is torn down twice.
GameSession::~GameSession() {
    if (world_) Finish();
}

// The order matters: ChooseRenderScale needs to know whether a window opened and how many samples
// its device has, and its scene-loaded handler must be subscribed before the first scene loads.
bool GameSession::Start(const std::string& firstScene, const engine::LayerMatrix& layers, std::string& error) {
    BuildWorld(layers);
    OpenWindow();
    ChooseRenderScale();
    engine::InstallSceneLoader();
    last_ = std::chrono::steady_clock::now();
    return world_->Scenes().LoadScene(firstScene, &error);
}

void GameSession::BuildWorld(const engine::LayerMatrix& layers) {
    world_ = std::make_unique<engine::World>();
    engine::World& w = *world_;
    // Separate from --fixed-dt, which StepHeadless passes as the length of a whole frame.
    w.Clock().fixedDeltaTime = 1.0f / 60.0f;
    engine::Input::Of(w);
    // The one output of the run keeps each sound in the device's format; the float copy can go.
    engine::SdlAudioOutput::SetReleaseClipSamples(!o_.headless);
    engine::AudioMixer::Install(w, o_.headless);
    engine::PhysicsWorld::Of(w).SetLayerMatrix(layers);
    API::GameServices::InstallLocal(w, o_.dataDir, !o_.noAnalytics);
    engine::Renderer::Of(w);
    // The main camera is looked up on each call, so a scene change needs no new callback. Without
    // a camera the result has z = -1.
    engine::UiSystem::Of(w).SetWorldToScreen([](const glm::vec3& p) {
        engine::Camera* cam = engine::Camera::Main();
        return cam ? cam->WorldToScreenPoint(p) : glm::vec3(0, 0, -1);
    });
    engine::EventSystem::Of(w);
    if (script_) script_->Attach(w);
    if (o_.autoplay) Autoplayer::Of(w);
}

void GameSession::OpenWindow() {
    // A window when asked for and a display exists; otherwise the fixed-step loop.
    if (!o_.headless) {
        engine::WindowSettings ws;
        ws.dataDir = o_.dataDir;
        ws.size = {o_.windowWidth, o_.windowHeight};
        ws.fullscreen = o_.fullscreen;
        windowed_ = window_.Open(ws);
        if (windowed_) {
            engine::Renderer::Of(*world_).SetDevice(engine::GlDevice::Create(window_.IsGles()));
            // This one device holds every texture for the rest of the run: once a texture is
            // uploaded its pixels need not stay in memory too.
            engine::TextureStore::Instance().SetDropPixelsAfterUpload(true);
            engine::DebugPanel::Attach(*world_, window_);
            cheats_ = DebugCheats::Install();
        } else {
            engine::Log::Warning("No window could be opened; running headless");
        }
    }
    // A width of 0 means no size was given. ParseOptions sets width and height together, so
    // testing the width is enough.
    if (!windowed_)
        engine::Screen::SetSize(o_.windowWidth > 0 ? glm::ivec2(o_.windowWidth, o_.windowHeight)
                                                   : glm::ivec2(1280, 720));
    if (!o_.screenshotFile.empty() && !windowed_)
        engine::Log::Warning("--screenshot needs a window (use SDL_VIDEODRIVER=offscreen without a display)");
}

void GameSession::ChooseRenderScale() {
    // The flag for this run, else the saved one, else measured on the first drawn frames of each
    // scene shown and saved once it settles. Anti-aliasing as saved; never set, it is measured
    // too and is the first thing a slow frame gives up.
    engine::Renderer& renderer = engine::Renderer::Of(*world_);
    // A CPU rasteriser pays several times a frame for multisampling, and measuring it first
    // costs the start its slowest frames and ~40 MiB: such a player starts with it off.
    if (windowed_ && !SettingGUI::HasAntiAliasingChoice() && engine::Window::IsSoftwareRenderer(window_.RendererName()))
        SettingGUI::SetIsOnAntiAliasing(false);
    renderer.SetAntiAliasing(SettingGUI::IsOnAntiAliasing());
    // The picker may decide anti-aliasing only if the player has not chosen, no flag fixes the
    // scale and the device has more than one sample to give up.
    measureAntiAliasing_ =
        windowed_ && !o_.renderScale && !SettingGUI::HasAntiAliasingChoice() && renderer.Device().Samples() > 1;
    const float saved = store_.GetFloat(kRenderScaleKey, 1.0f);
    if (o_.renderScale) {
        renderer.SetRenderScale(*o_.renderScale);
    } else if (store_.HasKey(kRenderScaleKey) && !measureAntiAliasing_) {
        renderer.SetRenderScale(std::isfinite(saved) ? saved : 1.0f);
    } else if (windowed_) {
        // A saved scale gets here only while anti-aliasing is still to be measured. It is then the
        // starting point: a saved 0.8 starts at 0.8, while a missing or non-finite one starts at
        // 1.
        const float start = store_.HasKey(kRenderScaleKey) && std::isfinite(saved) ? saved : 1.0f;
        renderer.SetRenderScale(start);
        scalePicker_.emplace(start, measureAntiAliasing_);
        scaleRestart_ = world_->Scenes().OnSceneLoaded.Subscribe([this](engine::Scene&) {
            if (scalePicker_) scalePicker_->Restart();
        });
    }
}

// The 1e-9 lets a sum of steps that lands a hair under the limit still count. The unscaled limit
// ends a run whose game time is paused or slowed: with --seconds 10 it stops once unscaled time
// passes 10 * 100 + 60 = 1060 seconds.
bool GameSession::BudgetSpent() const {
    const auto& c = world_->Clock();
    if (o_.frames && c.frameCount >= *o_.frames) return true;
    if (o_.seconds && (c.time + 1e-9 >= *o_.seconds || c.unscaledTime > *o_.seconds * 100 + 60)) return true;
    return false;
}

// Asked before each frame, and again by StepWindowed after its step to find out whether that frame
// was the last.
bool GameSession::Running() const {
    return !stop_ && !BudgetSpent() && world_->FatalStopReason().empty() && !(script_ && script_->QuitRequested()) &&
           !(windowed_ && window_.QuitRequested());
}

void GameSession::Run() {
    engine::Renderer& renderer = engine::Renderer::Of(*world_);
    while (Running()) {
        if (keepStats_) stats_.BeginFrame();
        if (windowed_)
            StepWindowed();
        else
            StepHeadless();
        // Without a window there is no drawing and no cap wait, so zeros are passed and busy time
        // equals frame time.
        if (keepStats_)
            stats_.EndFrame(windowed_ ? renderer.Stats().drawCalls : 0, windowed_ ? renderer.Stats().triangles : 0,
                            windowed_ ? window_.LastCapWaitSeconds() * 1000.0 : 0.0);
    }
}

void GameSession::StepWindowed() {
    const auto frameStart = std::chrono::steady_clock::now();
    window_.PumpEvents(*world_);
    engine::UiSystem::Of(*world_).SetScreenSize(glm::vec2(engine::Screen::Size()));
    const auto now = std::chrono::steady_clock::now();
    const float real = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    world_->Step(real);
    // The picture is taken after the step has drawn and before Present, because a GL back buffer
    // has no defined content after a swap.
    if (!Running() && !o_.screenshotFile.empty() && !window_.SaveScreenshot(o_.screenshotFile))
        engine::Log::Errorf("Screenshot '{}' could not be written", o_.screenshotFile);
    window_.Present();
    MeasureFrame(frameStart);
}

// Steps by the same length whatever the real time: 600 frames at 1/60 hand the world 10 seconds,
// however long they take to compute.
void GameSession::StepHeadless() {
    engine::UiSystem::Of(*world_).SetScreenSize(glm::vec2(engine::Screen::Size()));
    world_->Step(static_cast<float>(o_.fixedDt));
}

// Frames that drew no view are skipped, as their times say nothing about the cost of drawing.
void GameSession::MeasureFrame(std::chrono::steady_clock::time_point frameStart) {
    engine::Renderer& renderer = engine::Renderer::Of(*world_);
    if (!scalePicker_ || scalePicker_->Done() || renderer.Stats().views == 0) return;
    // Sleeping for the frame cap is not work: a 16 ms frame that slept 10 ms counts as 6 ms.
    const double busyMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count() -
        window_.LastCapWaitSeconds() * 1000.0;
    if (scalePicker_->AddFrame(busyMs)) {
        renderer.SetRenderScale(scalePicker_->Scale());
        renderer.SetAntiAliasing(scalePicker_->AntiAliasing());
    }
    // The Done test at the top skips later frames, so the result is not stored again on each one.
    // Anti-aliasing is saved only if it was measured, which leaves a player's own choice alone.
    if (scalePicker_->Done()) {
        engine::Log::Infof("Render scale {} chosen from frame times, anti-aliasing {}", scalePicker_->Scale(),
                           scalePicker_->AntiAliasing() ? "on" : "off");
        store_.SetFloat(kRenderScaleKey, scalePicker_->Scale());
        if (measureAntiAliasing_) SettingGUI::SetIsOnAntiAliasing(scalePicker_->AntiAliasing());
    }
}

// The reference points into the world, so copy the text before calling Finish.
const std::string& GameSession::FatalStopReason() const {
    return world_->FatalStopReason();
}

// A second call finds no world and returns null JSON. The stats are written first because they
// count the objects of the live world.
engine::Json GameSession::Finish() {
    engine::Json sceneDump;
    if (!world_) return sceneDump;
    // Loading frames are left out so the figures describe play.
    engine::Json extra = engine::Json::object();
    if (Autoplayer* player = world_->GetSystem<Autoplayer>()) extra["timeline"] = player->Timeline();
    if (keepStats_ && !stats_.Write(o_.statsFile, *world_, 120, extra))
        engine::Log::Errorf("Stats '{}' could not be written", o_.statsFile);
    world_->SendApplicationQuit();
    if (o_.dumpScene) sceneDump = DumpScenes(*world_);
    // The handler is dropped while the world it subscribed to still exists.
    scaleRestart_ = {};
    engine::Renderer::Of(*world_).SetDevice(nullptr); // before the GL context goes with the window
    world_.reset();
    return sceneDump;
}

} // namespace app
