/*
 * Twice a second picks one line, the store's current write error ahead of the notice taken at
 * start, and touches the label and panel only when that line differs from the one shown.
 */
#include "src/game/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"

void SaveNotice::Start() {
    notice_ = engine::Prefs().TakeNotice();
    if (!notice_.empty()) noticeUntil_ = engine::Time::UnscaledTime() + noticeSeconds;
    // Zero lets the Update below check at once instead of half a second later.
    nextCheck_ = 0.0;
    Update();
}

void SaveNotice::Update() {
    const double now = engine::Time::UnscaledTime();
    if (now < nextCheck_) return;
    nextCheck_ = now + 0.5;
    // A write that fails now matters more than what was mended at start.
    std::string line = engine::Prefs().HasUnsavedChanges() ? engine::Prefs().LastError() : std::string();
    if (line.empty() && now < noticeUntil_) line = notice_;
    Show(line);
}

void SaveNotice::Show(const std::string& text) {
    if (text == shown_) return;
    shown_ = text;
    if (engine::Text* t = label.Get()) t->SetText(text);
    if (engine::GameObject* p = panel.Get()) p->SetActive(!text.empty());
}
