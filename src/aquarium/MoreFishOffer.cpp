#include "src/aquarium/MoreFishOffer.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "src/ui/BaseGUI.h"
#include "src/ui/GUIController.h"

#include <any>
#include <memory>
#include <vector>

namespace {

struct OfferState {
    bool answered = false;
    MoreFishOffer::Answer answer;

    void Give(int count) {
        if (answered) return;
        answered = true;
        // Taken out first: the answer may open another offer.
        MoreFishOffer::Answer a = std::move(answer);
        answer = nullptr;
        if (a) a(count);
    }
};

engine::Routine WatchClose(std::shared_ptr<OfferState> state, std::function<bool()> isOpen) {
    // The screen opens within the frame it is asked for; a close without a choice counts as 0.
    auto closed = [state, isOpen] { return state->answered || !isOpen(); };
    co_await engine::Wait::Until(closed);
    state->Give(0);
}

} // namespace

bool MoreFishOffer::ScreenOpen() {
    GUIController* gui = GUIController::Ins();
    if (!gui) return false;
    // A screen that could not be made never answers: count it as closed.
    auto it = gui->listGuis.find(kScreenName);
    BaseGUI* screen = it == gui->listGuis.end() ? nullptr : it->second.Get();
    return screen && screen->IsOpenning();
}

void MoreFishOffer::Open(engine::Component& host, const std::string& name, const std::string& avatar, Answer answer) {
    auto state = std::make_shared<OfferState>();
    state->answer = std::move(answer);
    GUIController* gui = GUIController::Ins();
    if (!gui) {
        state->Give(0);
        return;
    }
    std::function<void(int)> callback = [state](int count) { state->Give(count); };
    gui->ShowGUI(kScreenName, {std::any(name), std::any(avatar), std::any(std::move(callback))});
    if (!ScreenOpen()) {
        state->Give(0);
        return;
    }
    if (host.gameObject().ActiveInHierarchy()) host.StartRoutine(WatchClose(state, [] { return ScreenOpen(); }));
}
