#pragma once

#include "src/core/Singleton.h"

#include <any>
#include <string>
#include <vector>

class BaseGUI;

/// Opens and closes screens by name. For now it only records and logs what was asked; the
/// screens themselves arrive with the screen templates.
class GUIController : public BrivoExtension::Common::Singleton<GUIController> {
public:
    /// Log every open request.
    bool showLog = false;
    /// Resource path prefix of screen templates.
    std::string UIPath = "GUI/";

    struct Request {
        std::string name;
        bool show = false;
        std::vector<std::any> params;
    };

    /// The screen of that name (none until screens exist).
    BaseGUI* GetGUI(const std::string& guiName);
    void ShowGUI(const std::string& guiName);
    /// `pars` are the screen's init parameters (ints, data records).
    void ShowGUI(const std::string& guiName, std::vector<std::any> pars);
    void HideGUI(const std::string& guiName);

    /// Every show and hide asked so far, in order.
    const std::vector<Request>& Requests() const { return requests; }
    /// Whether the last request for `guiName` was a show.
    bool IsShown(const std::string& guiName) const;

private:
    std::vector<Request> requests;
};
