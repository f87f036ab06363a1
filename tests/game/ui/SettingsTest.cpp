#include "engine/audio/AudioMixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "src/audio/Vibrator.h"
#include "src/data/DataManager.h"
#include "src/ui/SettingGUI.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using BrivoExtension::Common::Vibrator;
using BrivoExtension::Common::Audio::AudioManager;

/// The settings popup over a recording mixer; `Restart` rebuilds audio and popup over the same save.
class Settings : public ui_test::UiFixture {
protected:
    Settings() {
        Write("GUI/SettingGUI", R"({"object": {"name": "SettingGUI", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "SettingGUI", "buttonSprites": ["off", "on"],
             "soundButton": "SettingGUI/Sound", "musicButton": "SettingGUI/Music",
             "vibrateButton": "SettingGUI/Vibrate", "joyStickButton": "SettingGUI/Joystick"}],
          "children": [
            {"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "Music", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "Vibrate", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "Joystick", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}})");
        w->CreateObject("DataManager")->AddComponent<DataManager>();
        w.Step();
    }

    SettingGUI* Popup() {
        gui->ShowGUI("SettingGUI");
        return dynamic_cast<SettingGUI*>(gui->GetGUI("SettingGUI"));
    }
    std::string Picture(engine::Ref<engine::Button>& b) { return b->GetComponent<engine::UiImage>()->SpriteName(); }
    float Group(const char* parameter) {
        float db = 0.0f;
        EXPECT_TRUE(engine::AudioMixer::Of(w.world()).GetFloat(parameter, db)) << parameter;
        return db;
    }
    void Restart() {
        w->Destroy(&audio->gameObject());
        w->Destroy(&gui->gameObject());
        w.Step();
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
    for (auto* b : {&s->soundButton, &s->musicButton, &s->vibrateButton, &s->joyStickButton})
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
    Restart();
    EXPECT_LT(Group("SfxVolume"), -60.0f);
    s = Popup();
    s->soundButton->Press();
    EXPECT_TRUE(DataManager::IsOnSound());
    EXPECT_TRUE(AudioManager::IsSFXOn());
    EXPECT_GT(Group("SfxVolume"), -1.0f);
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
    w.prefs().SetInt("CAN_VIBRATE", 2);
    EXPECT_FALSE(Vibrator::CanVibrate()) << "on only when exactly 1";
}

} // namespace
