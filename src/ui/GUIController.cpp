#include "src/ui/GUIController.h"

#include "engine/core/Log.h"

BaseGUI* GUIController::GetGUI(const std::string&) { return nullptr; }

void GUIController::ShowGUI(const std::string& guiName) { ShowGUI(guiName, {}); }

void GUIController::ShowGUI(const std::string& guiName, std::vector<std::any> pars) {
    if (showLog) engine::Log::Info("Open GUI: " + guiName);
    requests.push_back({guiName, true, std::move(pars)});
}

void GUIController::HideGUI(const std::string& guiName) { requests.push_back({guiName, false, {}}); }

bool GUIController::IsShown(const std::string& guiName) const {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->name == guiName) return it->show;
    return false;
}
