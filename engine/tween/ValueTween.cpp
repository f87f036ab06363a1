/*
 * Builds tweens that hand plain values to a callback. Each factory takes the current world's
 * runner, returns an empty Tween when there is none, and otherwise creates a slot whose apply
 * function computes the value from eased progress. CountInt and TypeText remember what they last
 * showed inside that function, so the callback runs only on a change.
 */
#include "engine/tween/ValueTween.h"

#include <cmath>

namespace engine {
namespace {

// Returns the offset just past the closing '>', or npos when no complete tag starts here, so a
// lone '<' is typed as an ordinary character. The offset must lie inside the text.
std::size_t TagEnd(std::string_view text, std::size_t at) {
    if (text[at] != '<') return std::string_view::npos;
    std::size_t close = text.find('>', at + 1);
    return close == std::string_view::npos ? close : close + 1;
}

// A lead byte of 0xE2 gives 3; a stray continuation byte counts as one character, so the scan
// still moves forward.
std::size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

Tween ValueTween::Count(float from, float to, float duration, std::function<void(float)> onValue) {
    TweenRunner* r = TweenRunner::Current();
    if (!r) return {};
    auto begin = [from](glm::vec4& f, glm::vec4&) { f = glm::vec4(from, 0.0f, 0.0f, 0.0f); };
    auto apply = [fn = std::move(onValue)](const glm::vec4& a, const glm::vec4& b, float e) {
        if (fn) fn(a.x + (b.x - a.x) * e);
    };
    return {*r, r->Create(duration, glm::vec4(to, 0.0f, 0.0f, 0.0f), std::move(begin), std::move(apply))};
}

Tween ValueTween::CountInt(int from, int to, float duration, std::function<void(int)> onValue) {
    TweenRunner* r = TweenRunner::Current();
    if (!r) return {};
    auto begin = [from](glm::vec4& f, glm::vec4&) { f = glm::vec4(float(from), 0.0f, 0.0f, 0.0f); };
    auto apply = [fn = std::move(onValue), shown = false, last = 0](const glm::vec4& a, const glm::vec4& b,
                                                                    float e) mutable {
        int v = int(std::lround(a.x + (b.x - a.x) * e));
        // The flag lets the first value through even when it equals the initial 0 of `last`.
        if (shown && v == last) return;
        shown = true;
        last = v;
        if (fn) fn(v);
    };
    return {*r, r->Create(duration, glm::vec4(float(to), 0.0f, 0.0f, 0.0f), std::move(begin), std::move(apply))};
}

// For "a<b>c</b>" the cuts are 0, 1 and 9: the opening tag adds no cut, and the closing tag joins
// the c.
std::vector<std::size_t> ValueTween::TypingCuts(std::string_view text) {
    std::vector<std::size_t> cuts{0};
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::size_t end = TagEnd(text, i); end != std::string_view::npos) {
            i = end;
            continue;
        }
        i = std::min(text.size(), i + CodePointLength(static_cast<unsigned char>(text[i])));
        // Closing tags right after a character belong to it.
        std::size_t cut = i;
        while (cut + 1 < text.size() && text[cut] == '<' && text[cut + 1] == '/') {
            std::size_t end = TagEnd(text, cut);
            if (end == std::string_view::npos) break;
            cut = end;
        }
        cuts.push_back(cut);
        i = cut;
    }
    // Takes in tags left after the last character. Text with no characters keeps a single cut at
    // its full length, so it shows at once.
    cuts.back() = text.size();
    return cuts;
}

Tween ValueTween::TypeText(std::string text, float duration, std::function<void(const std::string&)> setter) {
    TweenRunner* r = TweenRunner::Current();
    if (!r) return {};
    // Must come before the lambda's captures, which move the text away.
    auto cuts = TypingCuts(text);
    auto apply = [text = std::move(text), cuts = std::move(cuts), fn = std::move(setter), shown = std::size_t(-1),
                  buffer = std::string()](const glm::vec4&, const glm::vec4&, float e) mutable {
        const std::size_t count = cuts.size() - 1;
        // With 8 characters, e = 0.3 gives 2.4 and shows 2; from e = 1 on, the full count is used,
        // free of rounding.
        std::size_t k = e >= 1.0f ? count : std::min(count, std::size_t(std::max(0.0f, e) * float(count)));
        if (k == shown) return;
        shown = k;
        buffer.assign(text, 0, cuts[k]);
        if (fn) fn(buffer);
    };
    Tween t{*r, r->Create(duration, glm::vec4(1.0f), nullptr, std::move(apply))};
    return t.SetEase(Ease::Linear);
}

} // namespace engine
