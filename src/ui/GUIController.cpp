/*
 * Opens, closes and tracks screens by name, building them on demand. A show or hide by name is
 * recorded first and then goes through GetGUI, which returns the live screen from listGuis or
 * instantiates its template under this object. Paths that fail to give a screen go into missing_,
 * which stops further attempts and keeps callers from logging the failure again. A scene load
 * gives the new camera to screens already made; later ones take it when built.
 */
#include "src/ui/GUIController.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "src/ui/GuiArt.h"

namespace {
// Once 64 newer requests have pushed one out, IsShown can no longer find it.
constexpr std::size_t kRequestHistory = 64;
}

void GUIController::SetUp() {
    // No sleep time-out to switch off here: the window keeps the screen saver off while it is open.
    GuiArt::RegisterSprites();
    sceneLoaded = GetWorld().Scenes().OnSceneLoaded.Subscribe([this](engine::Scene&) { OnChangeScene(); });
    // Run once now, so that mainCamera is set without waiting for the next scene load.
    OnChangeScene();
}

void GUIController::OnDestroy() {
    sceneLoaded = {};
    Singleton::OnDestroy();
}

void GUIController::OnChangeScene() {
    mainCamera.Reset(engine::Camera::Main());
    for (auto& [name, gui] : listGuis)
        if (BaseGUI* g = gui.Get())
            if (engine::Canvas* canvas = g->MainCanvas()) canvas->worldCamera.Reset(mainCamera.Get());
}

void GUIController::LogInfor(const std::string& text) const {
    if (showLog) engine::Log::Error("[GuiController] " + text);
}

BaseGUI* GUIController::GetGUI(const std::string& guiName) {
    // An entry whose screen has been destroyed yields null and falls through, so the screen is
    // built again and the entry replaced.
    if (auto it = listGuis.find(guiName); it != listGuis.end())
        if (BaseGUI* gui = it->second.Get()) return gui;

    const std::string path = UIPath + guiName;
    // A name that could not be made once is not tried (nor reported) again.
    if (missing_.count(path)) return nullptr;
    LogInfor("Instantiate GUI: " + guiName);
    std::string error;
    engine::AssetStore& assets = engine::AssetStore::Instance();
    engine::GameObject* original = assets.LoadTemplate(path, &error);
    if (!original) {
        // Only a file that exists but failed to load logs its own error here; an absent one is
        // left to the caller's message.
        if (assets.FileOf(path)) engine::Log::Error(error); // there, but broken
        missing_.insert(path);
        return nullptr;
    }
    if (!original->GetComponent<BaseGUI>()) {
        engine::Log::Errorf("Screen template '{}' has no screen component", path);
        missing_.insert(path);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*original, &gameObject());
    // Unlike the failures above, this one is not added to missing_, so the next request tries
    // again.
    if (!copy) return nullptr;
    copy->SetName(guiName);
    BaseGUI* gui = copy->GetComponent<BaseGUI>();
    if (engine::Canvas* canvas = gui->MainCanvas()) canvas->worldCamera.Reset(mainCamera.Get());
    // A new screen starts hidden until it is opened.
    if (!gui->IsOpenning()) copy->SetActive(false);
    listGuis[guiName] = engine::Ref<BaseGUI>(gui);
    return gui;
}

void GUIController::Record(const std::string& name, bool show, std::vector<std::any> params) {
    requests.push_back({name, show, std::move(params)});
    while (requests.size() > kRequestHistory)
        requests.pop_front();
}

void GUIController::Open(const std::string& guiName, GuiParams pars, const char* failure) {
    Record(guiName, true, pars ? *pars : std::vector<std::any>{});
    // Read before GetGUI, which adds a failing path to missing_; read afterwards, even a first
    // failure would look already reported.
    const bool reported = missing_.count(UIPath + guiName) > 0;
    BaseGUI* gui = GetGUI(guiName);
    if (!gui) {
        if (!reported) engine::Log::Error(failure);
        return;
    }
    LogInfor("Open GUI: " + guiName);
    gui->Open(std::move(pars), nullptr);
}

void GUIController::ShowGUI(const std::string& guiName) {
    // The temporary string lives until Open returns, so the pointer stays valid throughout the
    // call.
    Open(guiName, std::nullopt, ("[GuiController] Not exist GUI: " + guiName).c_str());
}

void GUIController::ShowGUI(const std::string& guiName, std::vector<std::any> pars) {
    Open(guiName, std::move(pars), "[GuiController] ");
}

void GUIController::HideGUI(const std::string& guiName) {
    Record(guiName, false, {});
    const bool reported = missing_.count(UIPath + guiName) > 0;
    BaseGUI* gui = GetGUI(guiName);
    if (!gui) {
        if (!reported) engine::Log::Error("[GuiController] Not exist GUI: " + guiName);
        return;
    }
    gui->Close(nullptr);
}

void GUIController::HideAllGUI() {
    // Closes the screens directly, without adding to the request history.
    for (auto& [name, gui] : listGuis)
        if (BaseGUI* g = gui.Get()) g->Close(nullptr);
}

bool GUIController::IsShown(const std::string& guiName) const {
    if (auto it = listGuis.find(guiName); it != listGuis.end())
        if (BaseGUI* gui = it->second.Get()) return gui->IsOpenning();
    // Reached only when there is no live screen. The search runs from the newest request back, so
    // the latest one for this name decides.
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->name == guiName) return it->show;
    return false;
}
