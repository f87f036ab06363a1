#include "engine/audio/AudioTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
    // The kit name alone: the game registers the field again with a setter that fills the sound in.
    RegisterRecord<AudioClip>("AudioClip").Property("kit", &AudioClip::Kit, &AudioClip::SetKit);
    RegisterComponent<AudioSource>("AudioSource")
        .Base<Behaviour>()
        .Property("clip", &AudioSource::ClipAsset, &AudioSource::SetClipAsset)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("output", &AudioSource::outputGroup);
}

} // namespace engine
