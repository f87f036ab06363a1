/*
 * Polls the connection and shows or hides the panel by the result. Update starts a check when none
 * is pending, and the routine clears `isRequesting` at its end, which lets a later Update start
 * the next.
 */
#include "src/ui/NoInternetGUI.h"

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/services/ConnectionCheck.h"
#include "src/services/GameServices.h"

struct NoInternetRoutines {
    static engine::Routine Check(engine::Ref<NoInternetGUI> self, std::shared_ptr<engine::WebRequest> request,
                                 float delay) {
        // The request is already under way during this delay, so the longer of the two counts:
        // with 3 s, a reply after 1 s is handled at 3 s, one after 5 s at 5 s.
        co_await engine::Wait::RealSeconds(delay);
        auto done = [request] { return !request || request->IsDone(); };
        co_await engine::Wait::Until(done);
        NoInternetGUI* gui = self.Get();
        if (!gui) co_return;
        gui->isRequesting = false;
        // No request counts as done and hides the panel.
        gui->ShowPopup(request && engine::ConnectionCheck::IsConnectionError(request->Result()));
    }
};

void NoInternetGUI::Start() {
    ShowPopup(false);
}

void NoInternetGUI::ShowPopup(bool show) {
    if (engine::GameObject* p = popup.Get()) p->SetActive(show);
}

void NoInternetGUI::Update() {
    if (isRequesting || engine::Time::UnscaledTime() < kFirstCheckAfter) return;
    API::GameServices* services = API::GameServices::Current();
    if (!services || !services->connectionCheck) return;
    isRequesting = true;
    StartRoutine(
        NoInternetRoutines::Check(engine::Ref<NoInternetGUI>(this), services->connectionCheck->Send(), timeDelay));
}
