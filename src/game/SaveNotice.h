#pragma once

#include "engine/core/Ref.h"
#include "src/core/Singleton.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

/// One line on screen about the save: what was found damaged when it was opened (shown for a
/// while, once), and for as long as progress can't be written, why. Polls the store twice a
/// second in real time, so it keeps working while the game is paused.
class SaveNotice : public BrivoExtension::Common::Singleton<SaveNotice> {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> label;
    /// Real seconds the open-time notice stays up.
    float noticeSeconds = 6.0f;

    /// The line shown now, empty when hidden.
    const std::string& Shown() const { return shown_; }

    void Start() override;
    void Update() override;

private:
    void Show(const std::string& text);

    std::string shown_;
    std::string notice_;
    double noticeUntil_ = 0.0;
    double nextCheck_ = 0.0;
};
