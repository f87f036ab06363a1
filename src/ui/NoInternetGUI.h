#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class WebRequest;
}

/// Shows the no-connection panel while the connection check fails; checks run back to back,
/// each at least `timeDelay` long, starting 5.5 s after the game started.
class NoInternetGUI : public engine::Behaviour {
public:
    static constexpr double kFirstCheckAfter = 5.5;

    engine::Ref<engine::GameObject> popup;
    float timeDelay = 3.0f;

    bool IsRequesting() const { return isRequesting; }

    void Start() override;
    void Update() override;

private:
    friend struct NoInternetRoutines;
    void ShowPopup(bool show);

    bool isRequesting = false;
};
