#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

/// The speaker's bubble: types each line character by character, then moves on by itself
/// `maxTimeWait` after the line is complete, so a conversation never waits on a tap. A tap
/// while typing shows the whole line; a tap after moves on at once. Real time, so it also runs
/// while the game is paused.
class Speech : public engine::Behaviour {
public:
    static constexpr float kDefaultTimeDoText = 0.04f;
    /// A longer pause between frames than this is time the bubble was not seen.
    static constexpr double kResumeGap = 0.25;

    engine::Ref<engine::Button> mainButton;
    engine::Ref<engine::Text> speechText;
    /// Seconds per character typed.
    float timeDoText = kDefaultTimeDoText;
    /// Pause after a complete line before the next one.
    float maxTimeWait = 1.0f;
    std::vector<std::string> conversationContents;
    int conversationIndex = -1;
    std::function<void()> onFinishConversation;
    bool isTexting = false;
    double timeFinish = 0.0;

    /// The first `characters` characters of `line` (UTF-8 code points), with every rich-text
    /// tag of the line kept whole so a cut line never shows half a tag or an unclosed colour.
    static std::string TypedPart(const std::string& line, std::size_t characters);
    /// Characters shown to the player (tags not counted).
    static std::size_t VisibleLength(const std::string& line);

    void StartConversation(std::vector<std::string> contents, std::function<void()> finish);
    void NextSpeech();
    void OnClick();
    void FinishConversation();
    /// The line being typed or shown, line breaks in place.
    const std::string& CurrentLine() const { return line_; }

    void Start() override;
    void Update() override;

private:
    void ListenToButton();
    void ShowTyped(std::size_t characters);
    void EndTyping();

    std::string line_;
    std::size_t lineLength_ = 0;
    double typingStart_ = 0.0;
    double lastTick_ = 0.0;
    engine::Subscription click_;
};
