// The SDL_mixer calls the sound output makes, opened from the library on the first call.
//
// SDL_mixer brings its decoders and synthesiser with it (some seventy libraries), which every
// start would load and relocate, while a headless run never plays a sound and a windowed one
// opens the device once. So the game does not link the library: these definitions stand in for
// its functions and forward to it. A call the output starts making needs its line here.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

namespace {

void* Library() {
    static void* const lib = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    return lib;
}

template <class F> F* Real(const char* name) {
    void* lib = Library();
    return lib ? reinterpret_cast<F*>(::dlsym(lib, name)) : nullptr;
}

int Missing() {
    const char* why = ::dlerror();
    return SDL_SetError("SDL_mixer cannot be loaded: %s", why ? why : "libSDL2_mixer-2.0.so.0 lacks a function");
}

} // namespace

extern "C" {

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    static auto* const real = Real<decltype(Mix_OpenAudio)>("Mix_OpenAudio");
    return real ? real(frequency, format, channels, chunksize) : Missing();
}

void Mix_CloseAudio() {
    static auto* const real = Real<decltype(Mix_CloseAudio)>("Mix_CloseAudio");
    if (real) real();
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    static auto* const real = Real<decltype(Mix_QuerySpec)>("Mix_QuerySpec");
    return real ? real(frequency, format, channels) : 0;
}

int Mix_AllocateChannels(int numchans) {
    static auto* const real = Real<decltype(Mix_AllocateChannels)>("Mix_AllocateChannels");
    return real ? real(numchans) : 0;
}

void Mix_ChannelFinished(void (*channelFinished)(int channel)) {
    static auto* const real = Real<decltype(Mix_ChannelFinished)>("Mix_ChannelFinished");
    if (real) real(channelFinished);
}

Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
    static auto* const real = Real<decltype(Mix_QuickLoad_RAW)>("Mix_QuickLoad_RAW");
    if (real) return real(mem, len);
    Missing();
    return nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
    static auto* const real = Real<decltype(Mix_FreeChunk)>("Mix_FreeChunk");
    if (real) real(chunk);
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    static auto* const real = Real<decltype(Mix_PlayChannel)>("Mix_PlayChannel");
    return real ? real(channel, chunk, loops) : Missing();
}

int Mix_HaltChannel(int channel) {
    static auto* const real = Real<decltype(Mix_HaltChannel)>("Mix_HaltChannel");
    return real ? real(channel) : 0;
}

void Mix_Pause(int channel) {
    static auto* const real = Real<decltype(Mix_Pause)>("Mix_Pause");
    if (real) real(channel);
}

void Mix_Resume(int channel) {
    static auto* const real = Real<decltype(Mix_Resume)>("Mix_Resume");
    if (real) real(channel);
}

int Mix_Playing(int channel) {
    static auto* const real = Real<decltype(Mix_Playing)>("Mix_Playing");
    return real ? real(channel) : 0;
}

int Mix_Volume(int channel, int volume) {
    static auto* const real = Real<decltype(Mix_Volume)>("Mix_Volume");
    return real ? real(channel, volume) : 0;
}

int Mix_RegisterEffect(int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg) {
    static auto* const real = Real<decltype(Mix_RegisterEffect)>("Mix_RegisterEffect");
    return real ? real(chan, f, d, arg) : 0;
}

int Mix_UnregisterAllEffects(int channel) {
    static auto* const real = Real<decltype(Mix_UnregisterAllEffects)>("Mix_UnregisterAllEffects");
    return real ? real(channel) : 0;
}

} // extern "C"
