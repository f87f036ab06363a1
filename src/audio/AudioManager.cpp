/*
 * Hands out sound items from a queue of inactive ones and turns the saved switches and volumes
 * into mixer levels. A sound effect takes an item from the queue, or makes one if the queue is
 * empty, routes it to a group, plays, and sends the item back to the queue when the clip ends.
 * Music stays on one item of its own that is never queued by this code. Settings are read from the
 * preferences at each use, so a setter has to save before the matching Apply method runs.
 */
#include "src/audio/AudioManager.h"

#include "engine/assets/ObjectIO.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/PreferenceStoreExtension.h"

#include <cmath>

namespace BrivoExtension::Common::Audio {

namespace {
constexpr const char* kSfxOnKey = "IS_SFX_ON_KEY";
constexpr const char* kMusicOnKey = "IS_MUSIC_ON_KEY";
constexpr const char* kAllOnKey = "IS_ALL_ON_KEY";
constexpr const char* kSfxVolumeKey = "SFX_VOLUME_KEY";
constexpr const char* kMusicVolumeKey = "BG_MUSIC_VOLUME_KEY";
constexpr float kOffDecibels = -80.0f;
} // namespace

float AudioManager::Decibels(float linear) {
    // The small addend keeps the logarithm finite at 0. Half volume, 0.5, comes out at about -6
    // dB.
    return 20.0f * std::log10(linear + 0.000001f);
}

void AudioManager::Start() {
    SetParameter("SfxVolume", Decibels(IsSFXOn() ? SFXVolume() : 0.0f));
    SetParameter("MusicVolume", Decibels(IsBGMusicOn() ? BGMusicVolume() : 0.0f));
    SetParameter("MasterVolume", Decibels(IsAllOn() ? 1.0f : 0.0f));
    // CreateItem leaves an item active and outside the queue; recycling it is what deactivates it
    // and makes it available.
    for (int i = 0; i < defaultAudioItemAmout; ++i)
        if (AudioItem* item = CreateItem()) RecycleAudioItem(item);
}

void AudioManager::SetParameter(const char* name, float decibels) {
    engine::AudioMixer::Of(GetWorld()).SetFloat(name, decibels);
}

AudioItem* AudioManager::CreateItem() {
    AudioItem* item = nullptr;
    if (AudioItem* prefab = audioItemPrefab.Get()) {
        if (engine::GameObject* g = engine::Instantiate(prefab->gameObject(), &gameObject()))
            item = g->GetComponent<AudioItem>();
    }
    // Also reached when a template is set but its copy carries no AudioItem.
    if (!item) {
        engine::GameObject* g = GetWorld().CreateObject("AudioItem", &gameObject());
        // Added before the AudioItem, whose Awake looks for a source on its own object and adds
        // one if it finds none.
        g->AddComponent<engine::AudioSource>();
        item = g->AddComponent<AudioItem>();
    }
    ++itemCount;
    return item;
}

AudioItem* AudioManager::TakeFreeItem() {
    // Queued references can outlive their items, so dead ones are dropped until a live one turns
    // up or the queue runs out.
    while (!UnuseAudioItems.empty()) {
        AudioItem* item = UnuseAudioItems.front().Get();
        UnuseAudioItems.pop_front();
        if (item) return item;
    }
    return CreateItem();
}

// The duplicate check walks the whole queue, so its cost grows with the number of free items. The
// item is deactivated but its clip, mixer group and volume are left as they were.
void AudioManager::RecycleAudioItem(AudioItem* item) {
    if (!item) return;
    for (auto& queued : UnuseAudioItems)
        if (queued.Get() == item) return; // already free: queuing it twice would hand it out twice
    UnuseAudioItems.emplace_back(item);
    item->gameObject().SetActive(false);
}

// The returned item is out of the queue and no completion callback is set here, so the caller has
// to see that it is recycled, as PlaySFX does. The clip is checked before an item is taken,
// because an item taken for nothing would be lost to the pool.
AudioItem* AudioManager::PlaySound(const Clip& clip, AudioMixerGroupType mixerType, bool isLoop) {
    if (!clip) return nullptr;
    AudioItem* item = TakeFreeItem();
    if (!item) return nullptr;
    item->gameObject().SetActive(true);
    item->SetMixer(MixerGroupPath(mixerType));
    if (isLoop)
        item->PlaySoundLoop(clip);
    else
        item->PlaySoundOnce(clip);
    return item;
}

void AudioManager::PlaySFX(const Clip& clip) {
    if (!clip) return;
    if (AudioItem* item = PlaySound(clip, AudioMixerGroupType::SFX, false)) {
        // The callback runs much later, when the item may already be gone, so it holds a reference
        // and tests it.
        engine::Ref<AudioItem> ref(item);
        item->OnCompleted([ref] {
            if (AudioItem* i = ref.Get()) i->Recyle();
        });
    }
}

void AudioManager::PlaySFX(int index) {
    if (index < 0 || index >= static_cast<int>(SFXClips.size())) {
        engine::Log::Warning("Index out of clips count");
        return;
    }
    PlaySFX(SFXClips[index].asset);
}

void AudioManager::PlayButtonClickSFX() {
    PlaySFX(buttonClickAudio.asset);
}

// Keeps one SoundPlayer per clip ID, so different clips do not hold each other back. A new player
// starts with an interval of 0.1. The interval is changed after the play request, so `timeDelay`
// has no say in the current one.
void AudioManager::PlayDelaySFX(const Clip& clip, float timeDelay) {
    if (!clip) return;
    auto it = soundPlayers.find(clip->Id());
    if (it == soundPlayers.end())
        it = soundPlayers.emplace(clip->Id(), SoundPlayer(0.1f, [this](const Clip& c) { PlaySFX(c); })).first;
    it->second.PlaySound(clip);
    it->second.SetTimeDelay(timeDelay);
}

void AudioManager::ChangeBGMusic(const Clip& clip) {
    if (!clip || clip->Id() == playingBGMusicID) return;
    playingBGMusicID = clip->Id();
    // Made directly instead of taken from the queue, then reused for later music by swapping its
    // clip.
    if (!bgAudioItem) {
        AudioItem* item = CreateItem();
        item->SetMixer(MixerGroupPath(AudioMixerGroupType::BgMusic));
        bgAudioItem.Reset(item);
    }
    bgAudioItem->PlaySoundLoop(clip);
}

void AudioManager::ChangeBGMusic(int index) {
    if (index < 0 || index >= static_cast<int>(BGMusicClips.size())) {
        engine::Log::Warning("Index out of music clip count");
        return;
    }
    if (index == playingBGMusicIndex) return;
    // Starts at -1, which no valid index equals, so the first request gets through.
    playingBGMusicIndex = index;
    ChangeBGMusic(BGMusicClips[index].asset);
}

void AudioManager::PauseBGMusic() {
    if (AudioItem* item = bgAudioItem.Get()) item->PauseImmedietely();
}

void AudioManager::UnPauseBGMusic() {
    if (AudioItem* item = bgAudioItem.Get()) item->UnpauseImmedietely();
}

// Switch and volume share one mixer parameter, so both are read again whichever of them changed.
// Off sends -80 dB whatever volume is saved.
void AudioManager::ApplySFX() {
    SetParameter("SfxVolume", IsSFXOn() ? Decibels(SFXVolume()) : kOffDecibels);
}
void AudioManager::ApplyMusic() {
    SetParameter("MusicVolume", IsBGMusicOn() ? Decibels(BGMusicVolume()) : kOffDecibels);
}
// The master group has a switch but no saved volume: on is 0 dB.
void AudioManager::ApplyMaster() {
    SetParameter("MasterVolume", IsAllOn() ? Decibels(1.0f) : kOffDecibels);
}

bool AudioManager::ToggleSFX() {
    // Saves and raises the change event before the mixer is updated, so listeners run while the
    // group still has its old level.
    SetIsSFXOn(!IsSFXOn());
    ApplySFX();
    return IsSFXOn();
}

bool AudioManager::ToggleBGMusic() {
    SetIsBGMusicOn(!IsBGMusicOn());
    ApplyMusic();
    return IsBGMusicOn();
}

bool AudioManager::TurnOnOffAll() {
    // Unlike the music and effects switches, this one raises no event.
    SetIsAllOn(!IsAllOn());
    ApplyMaster();
    return IsAllOn();
}

float AudioManager::SFXVolume() const {
    return engine::Prefs().GetFloat(kSfxVolumeKey, defaultSfxVolume);
}

// A volume change while the switch is off is saved but keeps the group silent.
void AudioManager::SetSFXVolume(float volume) {
    engine::Prefs().SetFloat(kSfxVolumeKey, volume);
    ApplySFX();
}

float AudioManager::BGMusicVolume() const {
    return engine::Prefs().GetFloat(kMusicVolumeKey, defaultBGMusicVolume);
}

void AudioManager::SetBGMusicVolume(float volume) {
    engine::Prefs().SetFloat(kMusicVolumeKey, volume);
    ApplyMusic();
}

bool AudioManager::IsSFXOn() {
    return PreferenceStoreExtension::GetBool(kSfxOnKey, true);
}
// Static, so it can save and notify without a manager, but it does not touch the mixer itself;
// ToggleSFX does both.
void AudioManager::SetIsSFXOn(bool on) {
    PreferenceStoreExtension::SetBool(kSfxOnKey, on);
    OnChangeSFXSettingCallback(on);
}
bool AudioManager::IsBGMusicOn() {
    return PreferenceStoreExtension::GetBool(kMusicOnKey, true);
}
void AudioManager::SetIsBGMusicOn(bool on) {
    PreferenceStoreExtension::SetBool(kMusicOnKey, on);
    OnChangeBGMusicSettingCallback(on);
}
bool AudioManager::IsAllOn() {
    return PreferenceStoreExtension::GetBool(kAllOnKey, true);
}
void AudioManager::SetIsAllOn(bool on) {
    PreferenceStoreExtension::SetBool(kAllOnKey, on);
}

} // namespace BrivoExtension::Common::Audio
