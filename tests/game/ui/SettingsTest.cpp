/*
 * Tests that settings switches reach the saved value, the system they control and the picture on
 * their button. The first group presses buttons on the settings popup; the second does the same
 * with single toggle buttons built in code. A restart helper tears down audio and popup and
 * rebuilds them in the same world, so a state that returns afterwards has to come from the save.
 * Mixer groups are read as levels: below -60 counts as switched off, above -1 as playing.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/audio/Vibrator.h"
#include "src/data/DataManager.h"
#include "src/ui/SettingGUI.h"
#include "src/ui/SettingToggle.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using BrivoExtension::Common::Vibrator;
using BrivoExtension::Common::Audio::AudioManager;

/// The settings popup over a recording mixer; `Restart` rebuilds audio and popup over the same save.
class Settings : public ui_test::UiFixture {
protected:
    Settings() {
        // The button paths begin with the root's name, SettingGUI, so renaming the root or a child
        // means changing its path as well. The order of buttonSprites matters: the off picture
        // comes first, the on picture second.
        Write("GUI/SettingGUI", R"({"object": {"name": "SettingGUI", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "SettingGUI", "buttonSprites": ["off", "on"],
             "soundButton": "SettingGUI/Sound", "musicButton": "SettingGUI/Music",
             "vibrateButton": "SettingGUI/Vibrate", "joyStickButton": "SettingGUI/Joystick",
             "antiAliasButton": "SettingGUI/AntiAlias"}],
          "children": [
            {"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "Music", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "Vibrate", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "Joystick", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "AntiAlias", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}})");
        w->CreateObject("DataManager")->AddComponent<DataManager>();
        w.Step();
    }

    // Shows the popup and returns it. On a popup that is already open the show has no further
    // effect, so tests may call this repeatedly. The result is null if the screen could not be
    // made or is of another type.
    SettingGUI* Popup() {
        gui->ShowGUI("SettingGUI");
        return dynamic_cast<SettingGUI*>(gui->GetGUI("SettingGUI"));
    }
    // Reads the image on the button's own object, which is where a switch shows its state.
    std::string Picture(engine::Ref<engine::Button>& b) { return b->GetComponent<engine::UiImage>()->SpriteName(); }
    // The level comes back through db. A failed read is reported with the parameter's name,
    // because the initial 0 would otherwise pass for a group that is playing.
    float Group(const char* parameter) {
        float db = 0.0f;
        EXPECT_TRUE(engine::AudioMixer::Of(w.world()).GetFloat(parameter, db)) << parameter;
        return db;
    }
    // Acts out a new start of the game over the same save. Popup pointers taken earlier are dead
    // afterwards, so a test has to call Popup() again.
    void Restart() {
        w->Destroy(&audio->gameObject());
        w->Destroy(&gui->gameObject());
        // Lets both removals take effect before the replacements are created.
        w.Step();
        // Raises both groups to 0 first. Left alone, a muted group would still be muted after the
        // restart, and the tests could not tell whether the new AudioManager had applied the save.
        engine::AudioMixer::Of(w.world()).SetFloat("MusicVolume", 0.0f);
        engine::AudioMixer::Of(w.world()).SetFloat("SfxVolume", 0.0f);
        audio = w->CreateObject("AudioManager")->AddComponent<AudioManager>();
        gui = w->CreateObject("GUIController")->AddComponent<GUIController>();
        w.Step();
    }
};

TEST_F(Settings, AFreshInstallShowsEverySwitchOn) {
    SettingGUI* s = Popup();
    ASSERT_TRUE(s);
    // Nothing has been switched yet, so this checks the defaults: a setting without a stored
    // choice must read as on.
    for (auto* b : {&s->soundButton, &s->musicButton, &s->vibrateButton, &s->joyStickButton, &s->antiAliasButton})
        EXPECT_EQ(Picture(*b), "on");
}

TEST_F(Settings, MusicSwitchesTheMusicGroupOnlyAndSurvivesARestart) {
    Popup()->musicButton->Press();
    EXPECT_FALSE(DataManager::IsOnMusic());
    EXPECT_LT(Group("MusicVolume"), -60.0f);
    EXPECT_GT(Group("SfxVolume"), -1.0f) << "sound effects keep playing";
    EXPECT_GT(Group("MasterVolume"), -1.0f) << "the music switch is not a master switch";

    Restart();
    EXPECT_LT(Group("MusicVolume"), -60.0f) << "the saved switch reaches the mixer at the next start";
    EXPECT_GT(Group("SfxVolume"), -1.0f);
    SettingGUI* s = Popup();
    EXPECT_EQ(Picture(s->musicButton), "off");
    EXPECT_EQ(Picture(s->soundButton), "on");
}

TEST_F(Settings, SoundTwiceReturnsSaveAndMixerToTheFirstState) {
    SettingGUI* s = Popup();
    s->soundButton->Press();
    EXPECT_FALSE(DataManager::IsOnSound());
    EXPECT_FALSE(AudioManager::IsSFXOn());
    EXPECT_LT(Group("SfxVolume"), -60.0f);
    EXPECT_EQ(Picture(s->soundButton), "off");
    // Placed between the two presses so that the second one starts from the saved off state and
    // not from a value the old popup held in memory.
    Restart();
    EXPECT_LT(Group("SfxVolume"), -60.0f);
    s = Popup();
    s->soundButton->Press();
    EXPECT_TRUE(DataManager::IsOnSound());
    EXPECT_TRUE(AudioManager::IsSFXOn());
    EXPECT_GT(Group("SfxVolume"), -1.0f);
}

TEST_F(Settings, AntiAliasingReachesTheRendererAndSurvivesARestart) {
    engine::Renderer& renderer = engine::Renderer::Of(w.world());
    // A precondition: if the renderer started with anti-aliasing off, the check after the first
    // press would prove nothing.
    ASSERT_TRUE(renderer.AntiAliasing());
    Popup()->antiAliasButton->Press();
    EXPECT_FALSE(SettingGUI::IsOnAntiAliasing());
    EXPECT_FALSE(renderer.AntiAliasing()) << "applied at once";
    Restart();
    SettingGUI* s = Popup();
    EXPECT_EQ(Picture(s->antiAliasButton), "off");
    s->antiAliasButton->Press();
    EXPECT_TRUE(SettingGUI::IsOnAntiAliasing());
    EXPECT_TRUE(renderer.AntiAliasing());
}

TEST_F(Settings, VibrationReachesTheVibratorAndJoystickRaisesItsEvent) {
    SettingGUI* s = Popup();
    int joystick = 0;
    auto sub = DataManager::OnTurnOnOffJoystick.Subscribe([&] { ++joystick; });
    s->vibrateButton->Press();
    EXPECT_FALSE(DataManager::CanVibrate());
    EXPECT_FALSE(Vibrator::CanVibrate());
    s->joyStickButton->Press();
    EXPECT_FALSE(DataManager::ShowJoystick());
    EXPECT_EQ(joystick, 1);
    // Stored directly, bypassing the button. A plain non-zero test would take 2 for on.
    w.prefs().SetInt("CAN_VIBRATE", 2);
    EXPECT_FALSE(Vibrator::CanVibrate()) << "on only when exactly 1";
}

} // namespace

namespace {

/// A two-state button set up as its settings toggle, on the settings fixture's audio.
class Toggles : public Settings {
protected:
    // Builds one toggle in code. T is added last, when image, button, looks and title are in
    // place, so it wakes beside a finished ToggleButton; the step then gives it a frame to show
    // the saved state. The object's name matters, because OnToggleCallback reports it.
    template <class T> ToggleButton& Make(const char* name) {
        engine::GameObject* g = w->CreateObject(name);
        g->AddComponent<engine::RectTransform>();
        g->AddComponent<engine::UiImage>();
        g->AddComponent<engine::Button>();
        auto* t = g->AddComponent<ToggleButton>();
        // The sprite name comes first, then the title text.
        t->activeSettings = {"on", "On"};
        t->disableSettings = {"off", "Off"};
        t->titleText.Reset(w->CreateObject("Title")->AddComponent<engine::Text>());
        g->AddComponent<T>();
        w.Step();
        return *t;
    }
};

TEST_F(Toggles, EachToggleShowsItsSettingAndATapFlipsSettingAndLook) {
    // Keeps each toggle event as object name and new state, in the order heard.
    std::vector<std::pair<std::string, bool>> heard;
    auto sub =
        ToggleButton::OnToggleCallback.Subscribe([&](const std::string& n, bool v) { heard.emplace_back(n, v); });
    int vibrateEvents = 0;
    auto vib = BrivoSettings::OnChangeVibrateSettingCallback.Subscribe([&](bool) { ++vibrateEvents; });

    // The setting function asks the audio or vibration class and not the button, so the stored
    // state and the button's look are checked separately.
    struct Case {
        ToggleButton* button;
        std::function<bool()> setting;
    };
    // All three toggles exist before the first tap, so the last event heard must carry the name of
    // the button that was pressed and not a neighbour's.
    const Case cases[] = {
        {&Make<MusicToggle>("Music"), [] { return AudioManager::IsBGMusicOn(); }},
        {&Make<SFXToggle>("Sfx"), [] { return AudioManager::IsSFXOn(); }},
        {&Make<VibrateToggle>("Vibrate"), [] { return Vibrator::CanVibrate(); }},
    };
    for (const Case& c : cases) {
        const std::string name = c.button->gameObject().Name();
        EXPECT_TRUE(c.button->IsActive()) << name << ": a fresh install has every setting on";
        EXPECT_EQ(c.button->mainImage->SpriteName(), "on") << name;
        c.button->GetComponent<engine::Button>()->Press();
        EXPECT_FALSE(c.setting()) << name << ": the tap switches the setting off";
        EXPECT_EQ(c.button->mainImage->SpriteName(), "off") << name;
        EXPECT_EQ(c.button->titleText->text(), "Off") << name;
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), std::make_pair(name, false));

        // Shown again after the setting changed elsewhere: the button follows the save.
        c.button->gameObject().SetActive(false);
        c.button->GetComponent<engine::Button>()->Press();
        c.button->gameObject().SetActive(true);
        c.button->gameObject().SetActive(false);
        c.button->gameObject().SetActive(true);
        // Compared with setting() instead of a fixed value: what counts is that button and setting
        // agree once the button is shown again, whichever state the press left.
        EXPECT_EQ(c.button->IsActive(), c.setting()) << name;
    }
    // Only a lower bound, because the vibrate button is pressed a second time while its object is
    // inactive and the test does not fix how many events that makes.
    EXPECT_GE(vibrateEvents, 1);
    // The same rule as for Vibrator, checked here through BrivoSettings: 2 is non-zero but still
    // reads as off.
    engine::Prefs().SetInt("CAN_VIBRATE", 2);
    EXPECT_FALSE(BrivoSettings::CanVibrate()) << "only exactly 1 reads as on";
}

} // namespace
