#include "app/GameApp.h"

#include "app/FrameStats.h"
#include "app/SceneDump.h"
#include "app/ScriptPlayer.h"
#include "app/TypeCatalog.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/ObjectIO.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/debug/DebugPanel.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/DataDirLock.h"
#include "engine/prefs/PrefsJson.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/RenderScalePicker.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "src/art/StockIcons.h"
#include "src/game/DebugCheats.h"
#include "src/player/WalkToDriver.h"
#include "src/services/GameServices.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

namespace app {
namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) {
    g_stop = true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "aquarium: %s\n", message.c_str());
    engine::Log::SetStderr(false);
    engine::Log::Error(message);
    return 2;
}

/// The first scene named by the content's project settings.
std::optional<std::string> FirstScene(std::string& error) {
    auto project = engine::AssetStore::Instance().ReadJson("project", &error);
    if (!project) return std::nullopt;
    if (!project->is_object() || !project->contains("firstScene") || !(*project)["firstScene"].is_string()) {
        error = engine::AssetStore::Instance().FileOf("project")->string() + ": needs a \"firstScene\" name";
        return std::nullopt;
    }
    return (*project)["firstScene"].get<std::string>();
}

/// Builds the scene once without waking it, so a malformed scene stops the run before the
/// save is opened.
bool CheckScene(const std::string& name, std::string& error) {
    auto json = engine::AssetStore::Instance().ReadJson("scenes/" + name, &error);
    if (!json) return false;
    engine::LoadContext ctx;
    ctx.file = engine::AssetStore::Instance().FileOf("scenes/" + name)->string();
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    if (!json->is_object() || !json->contains("objects")) {
        error = ctx.file + ": a scene needs \"objects\"";
        return false;
    }
    if (!engine::ObjectIO::ReadObjects((*json)["objects"], roots, ctx)) {
        error = ctx.errors.front();
        return false;
    }
    return true;
}

bool BudgetSpent(const Options& o, const engine::World& world) {
    const auto& c = world.Clock();
    if (o.frames && c.frameCount >= *o.frames) return true;
    if (o.seconds && (c.time + 1e-9 >= *o.seconds || c.unscaledTime > *o.seconds * 100 + 60)) return true;
    return false;
}

/// The layer table of the content, so which layers meet is data like the scenes that use them.
/// A content folder without one lets every layer meet every layer; a malformed one stops the run.
std::optional<engine::LayerMatrix> LoadLayers(std::string& error) {
    const std::string path = "Physics/Layers";
    engine::LayerMatrix layers = engine::LayerMatrix::All();
    if (!engine::AssetStore::Instance().FileOf(path)) return layers;
    auto json = engine::AssetStore::Instance().ReadJson(path, &error);
    if (!json) return std::nullopt;
    if (!layers.Load(*json, &error)) {
        error = engine::AssetStore::Instance().FileOf(path)->string() + ": " + error;
        return std::nullopt;
    }
    return layers;
}

} // namespace

int RunGame(const Options& o) {
    std::error_code ec;
    if (!std::filesystem::is_directory(o.contentDir, ec)) return Fail("content folder not found: " + o.contentDir);
    engine::AssetStore::Instance().SetRoot(o.contentDir);
    engine::AnimatorController::SetContentRoot(o.contentDir);
    game::RegisterAllTypes();

    std::string error;
    auto first = o.scene.empty() ? FirstScene(error) : std::optional<std::string>(o.scene);
    if (!first) return Fail(error);
#ifdef AQUARIUM_CHECK_CONTENT
    // Development builds check every scene and template first: a broken one stops here, not mid-game.
    auto contentErrors = engine::ContentValidator(o.contentDir).Run(engine::ContentValidator::Scope::ObjectFiles);
    if (!contentErrors.empty()) return Fail(contentErrors.front());
#endif
    if (!CheckScene(*first, error)) return Fail(error);
    auto layers = LoadLayers(error);
    if (!layers) return Fail(error);

    game::StockIcons::Build();
    ScriptPlayer::RegisterVerb("tap", [](const engine::Json& line) {
        engine::World* w = engine::World::Current();
        std::string path = line["tap"].is_string() ? line["tap"].get<std::string>() : std::string();
        engine::GameObject* target = w ? w->Find(path) : nullptr;
        if (!target) {
            engine::Log::Warningf("Script tap: no object '{}'", path);
            return;
        }
        engine::EventSystem::Of(*w).Tap(*target);
    });
    ScriptPlayer::RegisterVerb("walk_to", WalkToDriver::ScriptVerb);
    std::optional<ScriptPlayer> script;
    if (!o.scriptFile.empty()) {
        script = ScriptPlayer::Load(o.scriptFile, error);
        if (!script) return Fail(error);
    }

    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) return Fail("cannot create the data dir " + o.dataDir + ": " + ec.message());
    // One game per save: a second one would stall on every write and then fail.
    engine::DataDirLock lock(o.dataDir);
    if (!lock.Locked()) return Fail(lock.Error());
    engine::Log::SetFile((std::filesystem::path(o.dataDir) / "aquarium.log").string());
    engine::Log::Infof("Aquarium starting (data dir {})", o.dataDir);

    std::unique_ptr<engine::SqlitePreferenceStore> store;
    try {
        store = std::make_unique<engine::SqlitePreferenceStore>(engine::SqlitePreferenceStore::FileIn(o.dataDir));
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    engine::ScopedPreferenceStore installed(*store);
    if (o.resetSave) store->DeleteAll();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::Random::InitState(
        o.seed.value_or(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())));

    int exitCode = 0;
    engine::Json sceneDump;
    {
        auto world = std::make_unique<engine::World>();
        world->Clock().fixedDeltaTime = 1.0f / 60.0f;
        engine::Input::Of(*world);
        engine::AudioMixer::Install(*world, o.headless);
        engine::PhysicsWorld::Of(*world).SetLayerMatrix(*layers);
        API::GameServices::InstallLocal(*world, o.dataDir, !o.noAnalytics);
        engine::Renderer& renderer = engine::Renderer::Of(*world);
        engine::UiSystem& ui = engine::UiSystem::Of(*world);
        ui.SetWorldToScreen([](const glm::vec3& p) {
            engine::Camera* cam = engine::Camera::Main();
            return cam ? cam->WorldToScreenPoint(p) : glm::vec3(0, 0, -1);
        });
        engine::EventSystem::Of(*world);
        if (script) script->Attach(*world);

        // A window when asked for and a display exists; otherwise the fixed-step loop.
        engine::Window window;
        engine::Subscription cheats;
        bool windowed = false;
        if (!o.headless) {
            engine::WindowSettings ws;
            ws.dataDir = o.dataDir;
            ws.size = {o.windowWidth, o.windowHeight};
            ws.fullscreen = o.fullscreen;
            windowed = window.Open(ws);
            if (windowed) {
                renderer.SetDevice(engine::GlDevice::Create(window.IsGles()));
                engine::DebugPanel::Attach(*world, window);
                cheats = DebugCheats::Install();
            } else {
                engine::Log::Warning("No window could be opened; running headless");
            }
        }
        if (!windowed)
            engine::Screen::SetSize(o.windowWidth > 0 ? glm::ivec2(o.windowWidth, o.windowHeight)
                                                      : glm::ivec2(1280, 720));
        if (!o.screenshotFile.empty() && !windowed)
            engine::Log::Warning("--screenshot needs a window (use SDL_VIDEODRIVER=offscreen without a display)");

        // Render scale: the flag for this run, else the saved one, else measured on the first
        // drawn frames of each scene shown and saved once it settles.
        const char* const kRenderScaleKey = "RENDER_SCALE";
        std::optional<engine::RenderScalePicker> scalePicker;
        engine::Subscription scaleRestart;
        if (o.renderScale) {
            renderer.SetRenderScale(*o.renderScale);
        } else if (store->HasKey(kRenderScaleKey)) {
            const float saved = store->GetFloat(kRenderScaleKey, 1.0f);
            renderer.SetRenderScale(std::isfinite(saved) ? saved : 1.0f);
        } else if (windowed) {
            scalePicker.emplace(1.0f);
            scaleRestart = world->Scenes().OnSceneLoaded.Subscribe([&scalePicker](engine::Scene&) {
                if (scalePicker) scalePicker->Restart();
            });
        }

        engine::InstallSceneLoader();
        if (!world->Scenes().LoadScene(*first, &error)) return Fail(error);

        const float dt = static_cast<float>(o.fixedDt);
        auto last = std::chrono::steady_clock::now();
        auto running = [&] {
            return !g_stop && !BudgetSpent(o, *world) && !(script && script->QuitRequested()) &&
                   !(windowed && window.QuitRequested());
        };
        // Frame times are kept only when asked for, so a long session does not grow a list.
        const bool keepStats = !o.statsFile.empty();
        FrameStats stats;
        while (running()) {
            if (keepStats) stats.BeginFrame();
            if (windowed) {
                const auto frameStart = std::chrono::steady_clock::now();
                window.PumpEvents(*world);
                ui.SetScreenSize(glm::vec2(engine::Screen::Size()));
                auto now = std::chrono::steady_clock::now();
                float real = std::chrono::duration<float>(now - last).count();
                last = now;
                world->Step(real);
                if (!running() && !o.screenshotFile.empty() && !window.SaveScreenshot(o.screenshotFile))
                    engine::Log::Errorf("Screenshot '{}' could not be written", o.screenshotFile);
                window.Present();
                if (scalePicker && !scalePicker->Done() && renderer.Stats().views > 0) {
                    const double busyMs =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
                            .count() -
                        window.LastCapWaitSeconds() * 1000.0;
                    if (scalePicker->AddFrame(busyMs)) renderer.SetRenderScale(scalePicker->Scale());
                    if (scalePicker->Done()) {
                        engine::Log::Infof("Render scale {} chosen from frame times", scalePicker->Scale());
                        store->SetFloat(kRenderScaleKey, scalePicker->Scale());
                    }
                }
            } else {
                ui.SetScreenSize(glm::vec2(engine::Screen::Size()));
                world->Step(dt);
            }
            if (keepStats)
                stats.EndFrame(windowed ? renderer.Stats().drawCalls : 0, windowed ? renderer.Stats().triangles : 0,
                               windowed ? window.LastCapWaitSeconds() * 1000.0 : 0.0);
        }
        // Loading frames are left out so the figures describe play.
        if (keepStats && !stats.Write(o.statsFile, *world, 120))
            engine::Log::Errorf("Stats '{}' could not be written", o.statsFile);
        world->SendApplicationQuit();
        if (o.dumpScene) sceneDump = DumpScenes(*world);
        renderer.SetDevice(nullptr); // before the GL context goes with the window
        world.reset();
    }
    engine::AssetStore::Instance().Clear();
    if (o.dumpScene) std::cout << sceneDump.dump() << "\n";
    if (o.dumpPrefs) std::cout << engine::PrefsJsonText(store->Snapshot()) << "\n";
    std::cout.flush();
    // A last try for writes that failed during the run; a run that still holds unsaved
    // progress must not look like a clean exit.
    if (!store->Flush() || store->HasUnsavedChanges()) {
        const std::string why = store->LastError().empty() ? "the save could not be written" : store->LastError();
        std::fprintf(stderr, "aquarium: %s; this run's last changes are not saved\n", why.c_str());
        engine::Log::SetStderr(false);
        engine::Log::Error(why + "; this run's last changes are not saved");
        return 3;
    }
    engine::Log::Info("Aquarium stopped");
    return exitCode;
}

} // namespace app
