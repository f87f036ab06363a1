#include "app/GameApp.h"

#include "app/GameSession.h"
#include "app/ScriptPlayer.h"
#include "app/TypeCatalog.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/DataDirLock.h"
#include "engine/prefs/PrefsJson.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "src/art/StockIcons.h"
#include "src/audio/SoundKit.h"
#include "src/core/FileCache.h"
#include "src/player/WalkToDriver.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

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

/// What start-up needs from the content: the first scene, checked, and the layer table.
struct CheckedContent {
    std::string firstScene;
    engine::LayerMatrix layers;
};

std::optional<CheckedContent> CheckContent(const Options& o, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(o.contentDir, ec)) {
        error = "content folder not found: " + o.contentDir;
        return std::nullopt;
    }
    engine::AssetStore::Instance().SetRoot(o.contentDir);
    engine::AnimatorController::SetContentRoot(o.contentDir);
    game::RegisterAllTypes();
    auto first = o.scene.empty() ? FirstScene(error) : std::optional<std::string>(o.scene);
    if (!first) return std::nullopt;
#ifdef AQUARIUM_CHECK_CONTENT
    // Development builds check every scene and template first: a broken one stops here, not mid-game.
    auto contentErrors = engine::ContentValidator(o.contentDir).Run(engine::ContentValidator::Scope::ObjectFiles);
    if (!contentErrors.empty()) {
        error = contentErrors.front();
        return std::nullopt;
    }
#endif
    if (!CheckScene(*first, error)) return std::nullopt;
    // A scene the game reaches later must be there now, not found missing mid-game.
    if (auto missing = engine::ContentValidator::CheckSceneChain(*first); !missing.empty()) {
        error = missing.front();
        return std::nullopt;
    }
    auto layers = LoadLayers(error);
    if (!layers) return std::nullopt;
    return CheckedContent{*first, *layers};
}

/// The script verbs the game adds to the script player's own.
void RegisterScriptVerbs() {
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
}

/// Creates the data dir and starts the log there; the lock keeps a second game off this save.
bool PrepareDataDir(const Options& o, std::optional<engine::DataDirLock>& lock, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) {
        error = "cannot create the data dir " + o.dataDir + ": " + ec.message();
        return false;
    }
    lock.emplace(o.dataDir);
    if (!lock->Locked()) {
        error = lock->Error();
        return false;
    }
    engine::Log::SetFile((std::filesystem::path(o.dataDir) / "aquarium.log").string());
    engine::Log::Infof("Aquarium starting (data dir {})", o.dataDir);
    return true;
}

/// A last try for writes that failed during the run: a run that still holds unsaved progress
/// must not look like a clean exit (3).
int SaveOutcome(engine::SqlitePreferenceStore& store) {
    if (store.Flush() && !store.HasUnsavedChanges()) return 0;
    const std::string why = store.LastError().empty() ? "the save could not be written" : store.LastError();
    std::fprintf(stderr, "aquarium: %s; this run's last changes are not saved\n", why.c_str());
    engine::Log::SetStderr(false);
    engine::Log::Error(why + "; this run's last changes are not saved");
    return 3;
}

} // namespace

int RunGame(const Options& o) {
    std::string error;
    // What start-up makes in code (the music, pictures) is kept in the data dir for the next start;
    // the music is made meanwhile on a helper thread.
    BrivoExtension::Common::FileCache::SetShared(std::filesystem::path(o.dataDir) / "cache");
    game::SoundKit::Prepare();
    auto content = CheckContent(o, error);
    if (!content) return Fail(error);
    game::StockIcons::Build();
    RegisterScriptVerbs();
    std::optional<ScriptPlayer> script;
    if (!o.scriptFile.empty()) {
        script = ScriptPlayer::Load(o.scriptFile, error);
        if (!script) return Fail(error);
    }

    std::optional<engine::DataDirLock> lock; // held until the save is closed
    if (!PrepareDataDir(o, lock, error)) return Fail(error);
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

    engine::Json sceneDump;
    std::string fatal;
    {
        GameSession session(o, *store, script ? &*script : nullptr, g_stop);
        if (!session.Start(content->firstScene, content->layers, error)) return Fail(error);
        session.Run();
        fatal = session.FatalStopReason();
        sceneDump = session.Finish();
    }
    engine::AssetStore::Instance().Clear();
    if (o.dumpScene) std::cout << sceneDump.dump() << "\n";
    if (o.dumpPrefs) std::cout << engine::PrefsJsonText(store->Snapshot()) << "\n";
    std::cout.flush();
    const int saved = SaveOutcome(*store);
    if (!fatal.empty()) return Fail(fatal);
    if (saved != 0) return saved;
    engine::Log::Info("Aquarium stopped");
    return 0;
}

} // namespace app
