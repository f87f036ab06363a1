/*
 * Exercises the on-screen save message against a store whose troubles the tests switch on and off.
 * A message travels from the store through the notice component to the label's text and the
 * panel's visibility. The tests change the store's fields, step the world so the component can
 * look again, and then read the panel.
 */
#include "src/game/SaveNotice.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// A save that can be told to fail its writes, and that found damage when it opened.
class TroubledStore : public engine::PreferenceStore {
public:
    bool failing = false;
    std::string notice = "Your save was damaged and was restored from a backup.";

    std::optional<engine::PrefValue> Find(std::string_view key) const override { return inner.Find(key); }
    bool Set(std::string_view key, const engine::PrefValue& value) override { return inner.Set(key, value); }
    bool SetMany(const engine::PrefEntries& entries) override { return inner.SetMany(entries); }
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    bool DeleteKey(std::string_view key) override { return inner.DeleteKey(key); }
    bool DeleteAll() override { return inner.DeleteAll(); }
    engine::PrefEntries Snapshot() const override { return inner.Snapshot(); }
    bool HasUnsavedChanges() const override { return failing; }
    std::string LastError() const override { return failing ? "Progress can't be saved: disk full" : ""; }
    // The exchange hands the text out and leaves an empty string behind, so a second call returns
    // nothing.
    std::string TakeNotice() override { return std::exchange(notice, std::string()); }

private:
    engine::MemoryPreferenceStore inner;
};

class SaveWarnings : public ::testing::Test {
protected:
    SaveWarnings() {
        engine::GameObject* root = w->CreateObject("SaveNoticeCanvas");
        // The root stays inactive until the panel, label and duration are set, so the component
        // first becomes active with its references in place.
        root->SetActive(false);
        panel = w->CreateObject("Panel", root);
        panel->SetActive(false);
        label = w->CreateObject("Text", panel)->AddComponent<engine::Text>();
        notice = root->AddComponent<SaveNotice>();
        notice->panel.Reset(panel);
        notice->label.Reset(label);
        notice->noticeSeconds = 3.0f;
        root->SetActive(true);
    }

    engine::test::TestWorld w;
    TroubledStore store;
    // Declared after the store it refers to, so it is destroyed before that store. Both exist
    // before the constructor body creates the component.
    engine::ScopedPreferenceStore installed{store};
    engine::GameObject* panel = nullptr;
    engine::Text* label = nullptr;
    SaveNotice* notice = nullptr;
};

} // namespace

TEST_F(SaveWarnings, TheDamageFoundAtOpenShowsOnceForAWhile) {
    w.Step();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(label->text(), "Your save was damaged and was restored from a backup.");
    // 3.5 s outlasts the 3 s set in noticeSeconds.
    w.StepSeconds(3.5);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(store.TakeNotice().empty()) << "taken once";
}

TEST_F(SaveWarnings, FailingWritesShowWhyUntilTheyAreSavedAgain) {
    // With the opening notice emptied before the first step, only failing writes can open the
    // panel.
    store.notice.clear();
    w.Step();
    EXPECT_FALSE(panel->ActiveSelf());
    store.failing = true;
    w.StepSeconds(1.0);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(label->text(), "Progress can't be saved: disk full");
    store.failing = false;
    w.StepSeconds(1.0);
    EXPECT_FALSE(panel->ActiveSelf());
}
