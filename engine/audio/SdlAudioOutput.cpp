/*
 * Plays voices on SDL_mixer channels. Open sets up the device and the finish callback; Start
 * converts the clip, takes a free channel and registers OnChannelMixed, which counts the bytes
 * that positions are worked out from. A channel belongs to a voice while its atomic voice field is
 * non-zero. Stop zeroes that field before halting, so OnChannelFinished finds nothing to report,
 * while a natural end finds the voice and reports it.
 */
#include "engine/audio/SdlAudioOutput.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

// SDL_mixer's finish callback receives a channel number and no user pointer, so it finds the
// output here.
std::atomic<SdlAudioOutput*> SdlAudioOutput::active_{nullptr};
bool SdlAudioOutput::releaseClipSamples_ = false;

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (active_.load()) {
        Log::Warning("Audio device already open; a second output is refused");
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    if (!out->OpenDevice()) {
        Log::Warningf("No audio device ({}); retrying on the dummy driver", SDL_GetError());
        // Override priority wins over a driver named in the environment, which would otherwise be
        // picked again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool opened = out->OpenDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER); // a later open tries the real device again
        if (!opened) {
            Log::Errorf("Audio could not start: {}", SDL_GetError());
            return nullptr;
        }
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may differ from what was asked, so its real format is read back. For 16-bit mono
    // a frame is 1 * 16 / 8 = 2 bytes.
    Mix_QuerySpec(&frequency, &format, &channels);
    out->rate_ = frequency;
    out->frameBytes_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    const char* driver = SDL_GetCurrentAudioDriver();
    out->driver_ = driver ? driver : "unknown";
    Mix_AllocateChannels(kChannels);
    active_ = out.get();
    Mix_ChannelFinished(&SdlAudioOutput::OnChannelFinished);
    Log::Infof("Audio on '{}' at {} Hz, {} channels", out->driver_, frequency, channels);
    return out;
}

bool SdlAudioOutput::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemStarted_ = true;
    // Every sound is mono and none is panned: a mono mix sounds the same and its converted
    // clips take half the memory (the device spreads it to its speakers).
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0) {
        deviceOpen_ = true;
        return true;
    }
    // SDL picks its driver when the subsystem starts, so it is shut down to let a retry choose
    // another.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    return false;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (deviceOpen_) {
        Mix_ChannelFinished(nullptr);
        for (auto& c : channels_)
            c.voice = 0;
        // Playback must end before the chunks are freed and the converted bytes they point into go
        // away with the object.
        Mix_HaltChannel(-1);
        for (auto& c : channels_)
            if (c.offsetChunk) Mix_FreeChunk(c.offsetChunk);
        for (auto& [id, conv] : converted_)
            if (conv.chunk) Mix_FreeChunk(conv.chunk);
        Mix_CloseAudio();
    }
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SdlAudioOutput* self = this;
    // An output that failed to open never became active_, and must not clear the entry of another.
    active_.compare_exchange_strong(self, nullptr);
}

SdlAudioOutput::Converted* SdlAudioOutput::Convert(const AudioClip& clip) {
    // Converted once per clip id; later starts need no float samples, which is why those can be
    // released.
    if (auto it = converted_.find(clip.Id()); it != converted_.end()) return &it->second;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.Channels()), clip.SampleRate(),
                                                 format, static_cast<Uint8>(channels), frequency);
    if (!stream) {
        Log::Warningf("Clip '{}' cannot be converted: {}", clip.Name(), SDL_GetError());
        return nullptr;
    }
    // Fed in pieces so the stream never holds a second whole copy of a long clip.
    const auto& samples = clip.Samples();
    const std::size_t piece = 16384 - 16384 % static_cast<std::size_t>(clip.Channels()); // whole frames
    Converted conv;
    // One second at 22050 Hz going to 44100 Hz 16-bit mono reserves (44100 + 64) * 2 = 88328
    // bytes.
    conv.bytes.reserve(
        static_cast<std::size_t>(static_cast<double>(clip.Frames()) * frequency / clip.SampleRate() + 64.0) *
        static_cast<std::size_t>(frameBytes_));
    auto drain = [&] {
        while (int ready = SDL_AudioStreamAvailable(stream)) {
            std::size_t at = conv.bytes.size();
            conv.bytes.resize(at + static_cast<std::size_t>(ready));
            int got = SDL_AudioStreamGet(stream, conv.bytes.data() + at, ready);
            // Cut back to what was really delivered; an error returns a negative count and adds
            // nothing.
            conv.bytes.resize(at + static_cast<std::size_t>(std::max(got, 0)));
            if (got <= 0) break;
        }
    };
    for (std::size_t at = 0; at < samples.size(); at += piece) {
        std::size_t n = std::min(piece, samples.size() - at);
        SDL_AudioStreamPut(stream, samples.data() + at, static_cast<int>(n * sizeof(float)));
        drain();
    }
    // The stream can hold back its last samples until flushed, and the clip would lose its tail.
    SDL_AudioStreamFlush(stream);
    drain();
    SDL_FreeAudioStream(stream);
    conv.bytes.resize(conv.bytes.size() / frameBytes_ * frameBytes_);
    conv.bytes.shrink_to_fit();
    if (conv.bytes.empty()) return nullptr;
    conv.chunk = Mix_QuickLoad_RAW(conv.bytes.data(), static_cast<Uint32>(conv.bytes.size()));
    if (!conv.chunk) return nullptr;
    // Done once the chunk exists, so after a failed conversion a later Start can still try again.
    if (releaseClipSamples_) clip.ReleaseSamples();
    // Moving the vector keeps its buffer, so the chunk's pointer stays valid, and unordered_map
    // does not relocate elements as it grows.
    return &converted_.emplace(clip.Id(), std::move(conv)).first->second;
}

int SdlAudioOutput::ChannelOf(VoiceId voice) const {
    // 0 marks a free channel, so searching for it would match an idle one.
    if (voice == 0) return -1;
    for (int i = 0; i < kChannels; ++i)
        if (channels_[i].voice.load() == voice) return i;
    return -1;
}

bool SdlAudioOutput::Start(const VoiceStart& start) {
    if (!start.clip) return false;
    Converted* conv = Convert(*start.clip);
    if (!conv) return false;
    int ch = -1;
    for (int i = 0; i < kChannels && ch < 0; ++i)
        if (channels_[i].voice.load() == 0 && !Mix_Playing(i)) ch = i;
    if (ch < 0) return false;
    Channel& c = channels_[ch];
    // The finish callback leaves this view allocated; it is freed when the channel is reused or
    // the output destroyed.
    if (c.offsetChunk) {
        Mix_FreeChunk(c.offsetChunk);
        c.offsetChunk = nullptr;
    }
    Mix_Chunk* chunk = conv->chunk;
    std::uint64_t offsetBytes = 0;
    // A loop restarts from its beginning, so only one-shots honour a start offset.
    if (start.offset > 0.0 && !start.loop) {
        // Truncated to whole frames before scaling to bytes: 0.5 s at 44100 Hz 16-bit mono is
        // 22050 frames, 44100 bytes.
        offsetBytes = static_cast<std::uint64_t>(start.offset * rate_) * frameBytes_;
        if (offsetBytes >= conv->bytes.size()) return false;
        c.offsetChunk =
            Mix_QuickLoad_RAW(conv->bytes.data() + offsetBytes, static_cast<Uint32>(conv->bytes.size() - offsetBytes));
        chunk = c.offsetChunk;
    }
    c.startByte = offsetBytes;
    c.clipBytes = conv->bytes.size();
    c.loop = start.loop;
    c.heldPosition = -1.0;
    c.bytesMixed = 0;
    // Set before the play, since a very short clip could end at once and its finish must find the
    // voice.
    c.voice = start.voice;
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(start.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Registered before the play so no mixed byte goes uncounted; SDL_mixer drops effects when a channel ends.
    Mix_UnregisterAllEffects(ch);
    Mix_RegisterEffect(ch, &SdlAudioOutput::OnChannelMixed, nullptr, this);
    if (Mix_PlayChannel(ch, chunk, start.loop ? -1 : 0) < 0) {
        c.voice = 0;
        Mix_UnregisterAllEffects(ch);
        return false;
    }
    return true;
}

void SdlAudioOutput::Pause(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_Pause(ch);
    // Read after the pause, so bytes mixed up to that moment are included.
    channels_[ch].heldPosition = CountedPosition(ch);
}

void SdlAudioOutput::Resume(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    // A negative value makes Position go back to the running byte count.
    channels_[ch].heldPosition = -1.0;
    Mix_Resume(ch);
}

void SdlAudioOutput::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    channels_[ch].voice = 0; // the halt below reports nothing
    Mix_HaltChannel(ch);
}

void SdlAudioOutput::SetGain(VoiceId voice, float gain) {
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

double SdlAudioOutput::Position(VoiceId voice) const {
    int ch = ChannelOf(voice);
    if (ch < 0) return 0.0;
    return channels_[ch].heldPosition >= 0.0 ? channels_[ch].heldPosition : CountedPosition(ch);
}

double SdlAudioOutput::CountedPosition(int ch) const {
    if (rate_ <= 0 || frameBytes_ <= 0) return 0.0;
    const Channel& c = channels_[ch];
    std::uint64_t bytes = c.startByte + c.bytesMixed.load();
    // A 1 s loop of 88200 bytes with 220500 mixed leaves 44100, which is 0.5 s. A one-shot is
    // capped at its clip's end.
    if (c.loop && c.clipBytes > 0)
        bytes %= c.clipBytes;
    else
        bytes = std::min(bytes, c.clipBytes);
    return static_cast<double>(bytes / frameBytes_) / rate_;
}

void SdlAudioOutput::OnChannelFinished(int channel) {
    SdlAudioOutput* self = active_.load();
    if (!self || channel < 0 || channel >= kChannels) return;
    // Reading and clearing in one step means a voice is reported at most once, and its channel is
    // released before the handler runs.
    VoiceId voice = self->channels_[channel].voice.exchange(0);
    if (voice != 0) self->ReportFinished(voice);
}

void SdlAudioOutput::OnChannelMixed(int channel, void*, int len, void* self) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // Runs while SDL_mixer is mixing, hence the atomic counter; the samples themselves are left
    // untouched.
    if (channel >= 0 && channel < kChannels && len > 0)
        out->channels_[channel].bytesMixed += static_cast<std::uint64_t>(len);
}

} // namespace engine
