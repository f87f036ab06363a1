/*
 * Tells the type registry which fields of the audio components can be set by name. State that the
 * components work out while running, such as the free item queue, the playing music and the next
 * ambient play time, is left out. Clips get a property instead of a plain field, so that setting
 * it also fetches the sound.
 */
#include "src/audio/AudioManagerTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioClip.h"
#include "src/audio/AudioItem.h"
#include "src/audio/AudioManager.h"
#include "src/audio/RandomSoundPlayer.h"
#include "src/audio/SoundKit.h"

namespace game {

void RegisterAudioManagerTypes() {
    using namespace BrivoExtension::Common::Audio;
    using engine::RegisterComponent;
    // Replaces the engine's AudioClip record, which only keeps the kit name, so content clips
    // named by kit sound like the game's kit.
    engine::RegisterRecord<engine::AudioClip>("AudioClip").Property("kit", &engine::AudioClip::Kit, &SoundKit::Apply);
    RegisterComponent<AudioItem>("AudioItem").Field("source", &AudioItem::source);
    // The strings are the names the registry knows, so a member renamed in code can keep its
    // string.
    RegisterComponent<AudioManager>("AudioManager")
        .Field("needDontDestroy", &AudioManager::needDontDestroy)
        .Field("defaultAudioItemAmout", &AudioManager::defaultAudioItemAmout)
        .Field("audioItemPrefab", &AudioManager::audioItemPrefab)
        .Field("SFXClips", &AudioManager::SFXClips)
        .Field("BGMusicClips", &AudioManager::BGMusicClips)
        .Field("defaultSfxVolume", &AudioManager::defaultSfxVolume)
        .Field("defaultBGMusicVolume", &AudioManager::defaultBGMusicVolume)
        .Field("buttonClickAudio", &AudioManager::buttonClickAudio);
    RegisterComponent<RandomSoundPlayer>("RandomSoundPlayer")
        .Field("minTimeDelay", &RandomSoundPlayer::minTimeDelay)
        .Field("maxTimeDelay", &RandomSoundPlayer::maxTimeDelay)
        .Field("soundClips", &RandomSoundPlayer::soundClips);
}

} // namespace game
