/*
 * Shows a list of lines one after another, revealing each by elapsed unscaled time instead of by
 * frame count. StartConversation stores the lines and NextSpeech loads them in turn; Update or a
 * click completes the typing and then moves on, until FinishConversation hides the bubble and runs
 * the callback. Typing and measuring share Walk, so both agree on what counts as a character.
 */
#include "src/tutorial/Speech.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

bool IsContinuationByte(unsigned char c) {
    // UTF-8 continuation bytes have 10 as their top two bits: in the pair C3 A9, A9 masked with C0
    // gives 80, so it belongs to the character before it.
    return (c & 0xC0) == 0x80;
}

/// Calls `tag(begin, end)` for each whole "<...>" tag and `glyph(begin, end)` for each code point.
template <class Tag, class Glyph> void Walk(const std::string& s, Tag&& tag, Glyph&& glyph) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            // An opening bracket with no closing one falls through and is typed as an ordinary
            // character.
            const std::size_t close = s.find('>', i);
            if (close != std::string::npos) {
                tag(i, close + 1);
                i = close + 1;
                continue;
            }
        }
        // Starting one past i guarantees progress even on a stray continuation byte.
        std::size_t end = i + 1;
        while (end < s.size() && IsContinuationByte(static_cast<unsigned char>(s[end])))
            ++end;
        glyph(i, end);
        i = end;
    }
}

} // namespace

std::string Speech::TypedPart(const std::string& line, std::size_t characters) {
    std::string out;
    std::size_t shown = 0;
    Walk(
        line, [&](std::size_t b, std::size_t e) { out.append(line, b, e - b); },
        [&](std::size_t b, std::size_t e) {
            if (shown < characters) out.append(line, b, e - b);
            // Counts on past the limit while Walk still copies later tags. For a bold "Hi" cut at
            // 1, the opening tag, the H and the closing tag remain.
            ++shown;
        });
    return out;
}

std::size_t Speech::VisibleLength(const std::string& line) {
    std::size_t n = 0;
    Walk(
        line, [](std::size_t, std::size_t) {}, [&](std::size_t, std::size_t) { ++n; });
    return n;
}

void Speech::Start() {
    ListenToButton();
}

void Speech::ListenToButton() {
    // Both Start and StartConversation call this; a second subscription would handle one tap
    // twice.
    if (click_.Active()) return;
    if (engine::Button* b = mainButton.Get()) click_ = b->onClick.Subscribe([this] { OnClick(); });
}

void Speech::StartConversation(std::vector<std::string> contents, std::function<void()> finish) {
    conversationContents = std::move(contents);
    onFinishConversation = std::move(finish);
    conversationIndex = -1;
    ListenToButton();
    gameObject().SetActive(true);
    NextSpeech();
}

void Speech::NextSpeech() {
    ++conversationIndex;
    if (conversationIndex >= static_cast<int>(conversationContents.size())) {
        FinishConversation();
        return;
    }
    line_ = engine::Text::UnderscoresToLineBreaks(conversationContents[static_cast<std::size_t>(conversationIndex)]);
    lineLength_ = VisibleLength(line_);
    isTexting = true;
    typingStart_ = lastTick_ = engine::Time::UnscaledTime();
    ShowTyped(0);
    // Ending here also keeps Update from dividing by a zero character time.
    if (lineLength_ == 0 || timeDoText <= 0.0f) EndTyping();
}

void Speech::OnClick() {
    if (!gameObject().ActiveInHierarchy() || conversationIndex < 0) return;
    if (isTexting)
        EndTyping();
    else
        NextSpeech();
}

void Speech::FinishConversation() {
    isTexting = false;
    // An index past the end stops Update from advancing a finished conversation.
    conversationIndex = static_cast<int>(conversationContents.size());
    gameObject().SetActive(false);
    // Cleared before the call: the finish may start the next conversation.
    if (auto finish = std::move(onFinishConversation)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        onFinishConversation = nullptr;
        finish();
    }
}

void Speech::Update() {
    const double now = engine::Time::UnscaledTime();
    // Hidden for a while (a popup over the overlay, the game in the background): the line takes
    // up where it was instead of having run on unseen.
    if (now - lastTick_ > kResumeGap) {
        // If typing began at 10.0, the last tick was 10.2 and the next is 15.2, the start moves to
        // 15.0 and the line resumes with 0.2 seconds typed.
        typingStart_ += now - lastTick_;
        timeFinish += now - lastTick_;
    }
    lastTick_ = now;
    if (isTexting) {
        // After 0.1 seconds at 0.04 per character this is 2.5, so two characters show.
        const double typed = (now - typingStart_) / timeDoText;
        if (typed >= static_cast<double>(lineLength_))
            EndTyping();
        else
            ShowTyped(static_cast<std::size_t>(std::floor(typed)));
        return;
    }
    if (conversationIndex >= 0 && conversationIndex < static_cast<int>(conversationContents.size()) &&
        now > timeFinish + maxTimeWait)
        NextSpeech();
}

void Speech::ShowTyped(std::size_t characters) {
    if (engine::Text* t = speechText.Get()) t->SetText(TypedPart(line_, characters));
}

void Speech::EndTyping() {
    isTexting = false;
    ShowTyped(lineLength_);
    // Restarting both clocks begins the wait now, and keeps time before this moment from being
    // added to timeFinish as a gap.
    timeFinish = lastTick_ = engine::Time::UnscaledTime();
}
