#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "src/audio/AudioItem.h"
#include "src/audio/AudioMixerGroupType.h"
#include "src/audio/SoundPlayer.h"
#include "src/core/Singleton.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace BrivoExtension::Common::Audio {

/// Plays every sound of the game on pooled sound items routed to the mixer groups, keeps
/// the looping music, and applies the saved switches and volumes to the mixer.
class AudioManager : public Singleton<AudioManager> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    /// Sound items made at start.
    int defaultAudioItemAmout = 5;
    /// Template of a sound item; a bare item is made in code when unset.
    engine::Ref<AudioItem> audioItemPrefab;
    std::vector<engine::AssetRef<engine::AudioClip>> SFXClips;
    std::vector<engine::AssetRef<engine::AudioClip>> BGMusicClips;
    float defaultSfxVolume = 1.0f;
    float defaultBGMusicVolume = 1.0f;
    engine::AssetRef<engine::AudioClip> buttonClickAudio;

    int playingBGMusicIndex = -1;
    /// Id of the music clip playing (0 = none).
    std::uint64_t playingBGMusicID = 0;
    engine::Ref<AudioItem> bgAudioItem;
    /// Free sound items, oldest first.
    std::deque<engine::Ref<AudioItem>> UnuseAudioItems;

    /// Raised after the music / effects switch is saved, with the new value.
    static inline engine::Event<bool> OnChangeBGMusicSettingCallback;
    static inline engine::Event<bool> OnChangeSFXSettingCallback;

    /// 20 log10(v + 0.000001): 1 gives 0 dB, 0 gives -120 dB.
    static float Decibels(float linear);

    void PlaySFX(const Clip& clip);
    void PlaySFX(int index);
    void PlayButtonClickSFX();
    /// Plays unless the same clip played less than its retrigger interval ago; the new
    /// interval `timeDelay` governs the next request for that clip.
    void PlayDelaySFX(const Clip& clip, float timeDelay);
    /// A free item (a new one when every item is busy) playing the clip; null for no clip.
    AudioItem* PlaySound(const Clip& clip, AudioMixerGroupType mixerType, bool isLoop);
    /// Nothing for no clip or the clip already playing.
    void ChangeBGMusic(const Clip& clip);
    void ChangeBGMusic(int index);
    void PauseBGMusic();
    void UnPauseBGMusic();

    bool ToggleSFX();
    bool ToggleBGMusic();
    bool TurnOnOffAll();
    void RecycleAudioItem(AudioItem* item);

    float SFXVolume() const;
    void SetSFXVolume(float volume);
    float BGMusicVolume() const;
    void SetBGMusicVolume(float volume);
    static bool IsSFXOn();
    static void SetIsSFXOn(bool on);
    static bool IsBGMusicOn();
    static void SetIsBGMusicOn(bool on);
    static bool IsAllOn();
    static void SetIsAllOn(bool on);

    /// Every sound item made so far (free, busy and the music item).
    std::size_t ItemCount() const { return itemCount; }

    void Start() override;

private:
    AudioItem* CreateItem();
    AudioItem* TakeFreeItem();
    void SetParameter(const char* name, float decibels);
    void ApplySFX();
    void ApplyMusic();
    void ApplyMaster();

    std::unordered_map<std::uint64_t, SoundPlayer> soundPlayers;
    std::size_t itemCount = 0;
};

} // namespace BrivoExtension::Common::Audio
