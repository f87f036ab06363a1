#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/core/Singleton.h"
#include "src/ui/BaseGUI.h"

#include <any>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

/// Creates each screen from its template "GUI/" + name the first time it is asked for,
/// keeps it as a child for its own lifetime, and opens and closes screens by name.
class GUIController : public BrivoExtension::Common::Singleton<GUIController> {
public:
    /// Writes every "Instantiate GUI" / "Open GUI" message to the error log.
    bool showLog = false;
    /// Resource path prefix of screen templates.
    std::string UIPath = "GUI/";
    std::map<std::string, engine::Ref<BaseGUI>> listGuis;
    engine::Ref<engine::Camera> mainCamera;

    /// One show or hide asked of the controller (kept for inspection).
    struct Request {
        std::string name;
        bool show = false;
        std::vector<std::any> params;
    };

    /// The screen, created on first request; null when no screen of that name can be made
    /// (reported the first time only).
    BaseGUI* GetGUI(const std::string& guiName);
    void ShowGUI(const std::string& guiName);
    /// `pars` are the screen's init parameters (ints, data records).
    void ShowGUI(const std::string& guiName, std::vector<std::any> pars);
    /// Closes the screen (creating it first if it never was).
    void HideGUI(const std::string& guiName);
    void HideAllGUI();
    /// Points every created screen's canvas at the current main camera.
    void OnChangeScene();
    void LogInfor(const std::string& text) const;

    /// The last requests, oldest first (a short history).
    const std::deque<Request>& Requests() const { return requests; }
    /// Whether the screen is open; for a screen that could not be made, whether the last
    /// request for it was a show.
    bool IsShown(const std::string& guiName) const;

    void OnDestroy() override;

protected:
    void SetUp() override;

private:
    void Record(const std::string& name, bool show, std::vector<std::any> params);
    void Open(const std::string& guiName, GuiParams pars, const char* failure);

    std::deque<Request> requests;
    /// Template paths that could not be made into a screen: reported once, then dropped quietly.
    std::set<std::string> missing_;
    engine::Subscription sceneLoaded;
};
