/*
 * Makes the game's sounds from arithmetic instead of recordings. A table maps each name to a
 * function that fills a buffer with tones or filtered noise and levels it. Get looks for a
 * finished clip first, then for one being made in the background, and otherwise makes it on the
 * spot. Long sounds also pass through a file cache, and Prepare can start them early on another
 * thread. One mutex guards the finished clips and the pending work.
 */
#include "src/audio/SoundKit.h"

#include "engine/core/Log.h"
#include "src/core/FileCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <numbers>
#include <thread>

namespace game {
namespace {

// A double, so that dividing a sample index by it gives fractional seconds.
constexpr double kRate = SoundKit::kSampleRate;
constexpr double kTau = 2.0 * std::numbers::pi;
// Sounds long enough to be worth a file (the music takes tens of milliseconds to make).
constexpr std::string_view kLongSounds[] = {"music"};

// Own generator: the kit must not depend on (or disturb) the game's seeded random stream.
struct Noise {
    std::uint32_t state;
    // A zero state would stay zero through every shift and xor, so seed 0 becomes 1.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to roughly -1 to 1: 2^30 gives -0.5 and 2^31 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

std::vector<float> Buffer(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

double Midi(double note) {
    // Note 69 is 440 Hz and 12 notes double it, so 81 is 880 Hz and 60 about 261.6 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A decaying tone with a few partials, added at `start` seconds (wrapping when `wrap`).
// Oscillators and the decay run as recurrences: the music loop has tens of thousands of note samples per second.
void AddTone(std::vector<float>& out, double start, double length, double freq, double amp, double decay,
             double attack = 0.005, std::initializer_list<double> partials = {1.0}, bool wrap = false) {
    // A point on the unit circle, turned by a fixed angle per sample; `im` is the sine that is
    // heard. It starts at angle 0, so each partial begins at zero.
    struct Osc {
        double weight, re, im, stepRe, stepIm;
    };
    std::vector<Osc> oscs;
    int k = 1;
    for (double p : partials) {
        // `k` advances for zero weights too, so the place in the list is the harmonic number:
        // {1.0, 0.0, 0.25} sounds the fundamental and the third harmonic.
        double w = kTau * freq * k++ / kRate;
        if (p != 0.0) oscs.push_back({p, 1.0, 0.0, std::cos(w), std::sin(w)});
    }
    const auto n = static_cast<std::int64_t>(length * kRate);
    const auto s0 = static_cast<std::int64_t>(start * kRate);
    const auto size = static_cast<std::int64_t>(out.size());
    // The factor for one sample; multiplied over a second it comes to exp(-decay), so decay 7
    // leaves about 0.001 of the amplitude.
    const double fall = std::exp(-decay / kRate);
    double env = amp;
    for (std::int64_t i = 0; i < n; ++i) {
        // With `wrap`, a note past the end continues at the start of the buffer: in the 24 s music
        // loop, the last pad starts at 18 s, lasts 7 s, and sounds its final second over the
        // loop's first. Without it, the rest of the note is dropped.
        std::int64_t at = s0 + i;
        if (wrap)
            at %= size;
        else if (at >= size)
            break;
        double t = i / kRate;
        // Ramps up over `attack` and down over the last 10 ms. `attack` must be above 0, as it is
        // a divisor.
        double shape = std::min({1.0, t / attack, (length - t) / 0.01}); // no click at either end
        double v = 0.0;
        for (auto& o : oscs) {
            v += o.weight * o.im;
            // Kept in a temporary because the next line still needs the old `re`.
            double re = o.re * o.stepRe - o.im * o.stepIm;
            o.im = o.re * o.stepIm + o.im * o.stepRe;
            o.re = re;
        }
        out[at] += static_cast<float>(env * shape * v);
        env *= fall;
    }
}

// Scales the loudest sample to `peak`, then fades both ends, so the makers can mix at any level. A
// silent buffer skips the scaling, which would divide by zero.
void Finish(std::vector<float>& out, float peak) {
    float max = 0.0f;
    for (float v : out)
        max = std::max(max, std::fabs(v));
    if (max > 0.0f)
        for (float& v : out)
            v *= peak / max;
    // At most half the buffer, so the two ramps cannot overlap in a very short sound.
    const std::size_t fade = std::min<std::size_t>(out.size() / 2, 88); // 2 ms
    for (std::size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / fade;
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
}

std::vector<float> Pickup() {
    auto out = Buffer(0.16);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        double f = 600.0 + 900.0 * (t / 0.16);
        // The phase is summed up because the pitch moves from 600 to 1500 Hz. Taking sin(kTau * f
        // * t) instead would sweep twice as far, ending near 2400 Hz.
        phase += kTau * f / kRate;
        double env = std::min(1.0, t / 0.004) * std::exp(-t * 14.0);
        out[i] = static_cast<float>(env * (std::sin(phase) + 0.3 * std::sin(2.0 * phase)));
    }
    Finish(out, 0.6f);
    return out;
}

std::vector<float> Coin() {
    auto out = Buffer(0.45);
    AddTone(out, 0.0, 0.08, Midi(83), 0.7, 8.0, 0.002, {1.0, 0.0, 0.25});  // B5
    // Starts 10 ms before the first note ends, so there is no gap between them, and runs to the
    // end of the buffer at 0.45 s.
    AddTone(out, 0.07, 0.38, Midi(88), 0.8, 7.0, 0.002, {1.0, 0.0, 0.25}); // E6
    Finish(out, 0.6f);
    return out;
}

std::vector<float> CashRegister() {
    auto out = Buffer(0.7);
    Noise noise(0xCA5Bu);
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.03 * kRate); ++i) // drawer clack
        out[i] += 0.6f * noise.Next() * static_cast<float>(std::exp(-(i / kRate) * 120.0));
    // The ringing tones begin 10 ms after the 30 ms of noise is over.
    AddTone(out, 0.04, 0.64, 2093.0, 0.6, 5.0, 0.001, {1.0, 0.0, 0.0, 0.0});
    AddTone(out, 0.04, 0.64, 2637.0, 0.4, 6.0, 0.001);
    AddTone(out, 0.04, 0.64, 3520.0 * 1.01, 0.2, 9.0, 0.001);
    Finish(out, 0.6f);
    return out;
}

std::vector<float> Splash() {
    auto out = Buffer(0.55);
    Noise noise(0x5B1Au);
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        // The noise grows duller as it fades: the cutoff falls from 4300 Hz to about 743 Hz at
        // 0.55 s.
        double cutoff = 4000.0 * std::exp(-t * 4.0) + 300.0;
        // Share of the gap to the new input that the low-pass closes per sample. It stays between
        // 0 and 1, so the filter cannot run away, and is worked out anew as the cutoff moves.
        double a = 1.0 - std::exp(-kTau * cutoff / kRate);
        low += a * (noise.Next() - low);
        double env = std::min(1.0, t / 0.01) * std::exp(-t * 6.0);
        out[i] = static_cast<float>(low * env);
    }
    AddTone(out, 0.02, 0.12, 180.0, 0.15, 25.0); // the body of the plunge
    Finish(out, 0.55f);
    return out;
}

std::vector<float> Pop() {
    auto out = Buffer(0.09);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        // Drops quickly from 1000 Hz to just above 300 Hz.
        double f = 300.0 + 700.0 * std::exp(-t * 60.0);
        phase += kTau * f / kRate;
        out[i] = static_cast<float>(std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-t * 40.0));
    }
    Finish(out, 0.6f);
    return out;
}

std::vector<float> Click() {
    auto out = Buffer(0.035);
    Noise noise(0xC11Cu);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        double env = std::exp(-t * 180.0);
        // The pitch is fixed, so the sine can be taken straight from the time. The sharp start is
        // softened by the fade in Finish.
        out[i] = static_cast<float>(env * (std::sin(kTau * 2200.0 * t) + 0.3 * noise.Next()));
    }
    Finish(out, 0.45f);
    return out;
}

std::vector<float> Whoosh() {
    const double length = 0.45;
    auto out = Buffer(length);
    Noise noise(0x3005u);
    double low = 0.0, lower = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        // Rises from 0 to 1 at the middle and returns to 0, steering both pitch and loudness: the
        // cutoff goes 400, 3000, 400 Hz.
        double shape = std::sin(std::numbers::pi * t / length);
        double cutoff = 400.0 + 2600.0 * shape;
        double a = 1.0 - std::exp(-kTau * cutoff / kRate);
        double b = 1.0 - std::exp(-kTau * cutoff * 0.35 / kRate);
        double x = noise.Next();
        low += a * (x - low);
        lower += b * (x - lower);
        // Subtracting the duller low-pass from the brighter one leaves the band between their
        // cutoffs.
        out[i] = static_cast<float>((low - lower) * shape * shape);
    }
    Finish(out, 0.5f);
    return out;
}

std::vector<float> Unlock() {
    auto out = Buffer(1.2);
    const double notes[] = {72, 76, 79, 84}; // C E G C
    for (int i = 0; i < 4; ++i) {
        double start = i * 0.11;
        // The last note starts at 0.33 s and rings for the remaining 0.87 s; the others overlap
        // the notes after them.
        double hold = i == 3 ? 1.2 - start : 0.35;
        AddTone(out, start, hold, Midi(notes[i]), i == 3 ? 0.9 : 0.7, i == 3 ? 3.0 : 7.0, 0.004, {1.0, 0.35, 0.15});
    }
    AddTone(out, 0.33, 0.87, Midi(64), 0.3, 3.0, 0.01, {1.0, 0.2}); // E4 under the last note
    Finish(out, 0.65f);
    return out;
}

std::vector<float> Error() {
    auto out = Buffer(0.42);
    for (int pulse = 0; pulse < 2; ++pulse) {
        // Pulses start at 0 and 0.21 s and last 0.16 s, which leaves 50 ms of silence between
        // them. They never overlap, so samples are assigned, not added.
        auto s0 = static_cast<std::size_t>(pulse * 0.21 * kRate);
        auto n = static_cast<std::size_t>(0.16 * kRate);
        for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
            double t = i / kRate;
            double env = std::min({1.0, t / 0.005, (0.16 - t) / 0.01});
            // Driving tanh with 3 times the sine flattens its peaks to about 0.995, giving a buzz
            // close to a square wave.
            out[s0 + i] = static_cast<float>(env * std::tanh(3.0 * std::sin(kTau * 140.0 * t)));
        }
    }
    Finish(out, 0.4f);
    return out;
}

// One note of the music loop, to be added in at its place (modulo the loop's length).
struct Note {
    double start, length, freq, amp, decay, attack;
    // Does not own its numbers, so the list it refers to must outlive the note. Music therefore
    // uses static lists; a braced list written in the push_back call would be gone by the time the
    // note is played.
    std::initializer_list<double> partials;
};

// 8 bars of 4 beats at 80 bpm; every note is written modulo the length, so the end runs into the start.
std::vector<float> Music() {
    // 60 / 80 seconds; 32 beats make a loop of 24 s.
    const double beat = 0.75;
    const double length = 32 * beat;
    static constexpr std::initializer_list<double> kPad = {1.0, 0.12}, kBass = {1.0, 0.25}, kLead = {1.0, 0.0, 0.08};
    std::vector<Note> notes;
    // MIDI notes, one row per chord, each held for 8 beats or 6 s. The first note of a row also
    // gives the bass, two octaves lower.
    const int chords[4][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67}};
    for (int c = 0; c < 4; ++c) {
        double start = c * 8 * beat;
        for (int note : chords[c]) // soft pad, released into the next chord
            notes.push_back({start, 8 * beat + 1.0, Midi(note), 0.16, 0.12, 0.6, kPad});
        for (int b = 0; b < 8; b += 2) // bass on beats 1 and 3
            notes.push_back({start + b * beat, 1.4, Midi(chords[c][0] - 24), 0.35, 2.5, 0.01, kBass});
    }
    const int scale[] = {72, 74, 76, 79, 81, 84};
    Noise pick(0x0A0Au);
    int index = 2;
    for (int b = 0; b < 32; ++b) {
        if (b % 8 == 7) continue; // breathe at the end of each chord
        // Steps the state with a multiply and add instead of Next, and uses the upper 16 bits
        // because the low bits of such a generator repeat quickly. The remainder 0, 1 or 2 becomes
        // a step of -1, 0 or 1 along the scale, so the tune never leaps.
        std::uint32_t r = pick.state = pick.state * 1664525u + 1013904223u;
        int step = static_cast<int>((r >> 16) % 3) - 1;
        index = std::clamp(index + step, 0, 5);
        // Odd beats come half a beat late: beat 1 sounds at 1.125 s instead of 0.75 s.
        double at = b * beat + (b % 2 ? beat * 0.5 : 0.0);
        notes.push_back({at, 1.2, Midi(scale[index]), 0.22, 3.5, 0.01, kLead});
    }
    // Some 170 seconds of tones: a few threads each add their share of the notes into a buffer of
    // their own, summed in a fixed order so the loop is the same on every machine.
    constexpr std::size_t kShares = 4;
    // Sized before the threads start, and each thread writes just its own entry, so no lock is
    // needed.
    std::vector<std::vector<float>> parts(kShares);
    auto play = [&](std::size_t share) {
        parts[share] = Buffer(length);
        // Deals the notes out in turn: share 1 plays notes 1, 5, 9 and so on. The 60 notes come to
        // 15 per share, with pads, bass and lead spread among them.
        for (std::size_t i = share; i < notes.size(); i += kShares) {
            const Note& n = notes[i];
            AddTone(parts[share], n.start, n.length, n.freq, n.amp, n.decay, n.attack, n.partials, true);
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t share = 1; share < kShares; ++share)
        helpers.emplace_back(play, share);
    // The calling thread does share 0 itself; the joins must come before the other parts are read.
    play(0);
    for (auto& h : helpers)
        h.join();
    auto out = std::move(parts[0]);
    for (std::size_t share = 1; share < kShares; ++share)
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] += parts[share][i];
    // Levelled here instead of through Finish, whose fades would make a dip at the point where the
    // loop restarts.
    float max = 0.0f;
    for (float v : out)
        max = std::max(max, std::fabs(v));
    if (max > 0.0f)
        for (float& v : out)
            v *= 0.45f / max;
    return out;
}

using Maker = std::vector<float> (*)();
const std::map<std::string, Maker, std::less<>>& Makers() {
    // The transparent comparator lets callers look up a string_view without building a string.
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"pickup", Pickup}, {"coin", Coin},     {"cash_register", CashRegister},
        {"splash", Splash}, {"pop", Pop},       {"click", Click},
        {"whoosh", Whoosh}, {"unlock", Unlock}, {"error", Error},
        {"music", Music},
    };
    return makers;
}

bool IsLong(std::string_view name) {
    return std::find(std::begin(kLongSounds), std::end(kLongSounds), name) != std::end(kLongSounds);
}

// A sound made ahead sits in `making` until Get collects it and moves it to `clips`. Both maps may
// be touched only with the mutex held.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips;
    std::map<std::string, std::future<std::vector<float>>, std::less<>> making;

    static Cache& Instance() {
        static Cache cache;
        return cache;
    }
};

} // namespace

std::vector<float> SoundKit::Synthesise(std::string_view name) {
    auto it = Makers().find(name);
    return it == Makers().end() ? std::vector<float>{} : it->second();
}

std::vector<float> SoundKit::LoadOrSynthesise(std::string_view name, const BrivoExtension::Common::FileCache& cache) {
    const std::string key = "sound-" + std::string(name);
    // An empty entry counts as missing, and an empty result is not written below, so an unknown
    // name leaves no file behind.
    if (auto samples = cache.ReadAs<float>(key); samples && !samples->empty()) return std::move(*samples);
    std::vector<float> samples = Synthesise(name);
    if (!samples.empty())
        cache.Write(key, {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * sizeof(float)});
    return samples;
}

void SoundKit::Prepare() {
    Cache& c = Cache::Instance();
    std::lock_guard lock(c.mutex);
    for (std::string_view name : kLongSounds) {
        // Makes repeated calls harmless: a sound that is finished or on its way is not started
        // again.
        if (c.clips.contains(name) || c.making.contains(name)) continue;
        // The task owns a copy of the name and never takes the cache's mutex, which is what lets
        // Get wait for it while holding the lock.
        c.making.emplace(std::string(name), std::async(std::launch::async, [n = std::string(name)] {
                             return LoadOrSynthesise(n, BrivoExtension::Common::FileCache::Shared());
                         }));
    }
}

std::shared_ptr<engine::AudioClip> SoundKit::Get(std::string_view name) {
    Cache& c = Cache::Instance();
    // Held while the sound is made, so two callers cannot make the same clip twice; requests for
    // other sounds wait too.
    std::lock_guard lock(c.mutex);
    if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
    auto maker = Makers().find(name);
    if (maker == Makers().end()) {
        engine::Log::Warningf("Sound kit has no sound '{}'", name);
        return nullptr;
    }
    std::vector<float> samples;
    if (auto made = c.making.find(name); made != c.making.end()) {
        // Blocks until the background work is done. A future gives its result once, so the entry
        // is erased and the clip is kept in `clips` from then on.
        samples = made->second.get();
        c.making.erase(made);
    } else {
        // Short sounds skip the file cache, being quick enough to make again on each run.
        samples = IsLong(name) ? LoadOrSynthesise(name, BrivoExtension::Common::FileCache::Shared()) : maker->second();
    }
    auto clip = std::make_shared<engine::AudioClip>(std::string(name), kSampleRate, 1, std::move(samples));
    c.clips.emplace(std::string(name), clip);
    return clip;
}

void SoundKit::Apply(engine::AudioClip& clip, const std::string& name) {
    // With an unknown name the clip gets no new sound, but the name is still recorded below.
    if (auto source = Get(name)) clip.ShareSound(*source);
    clip.SetKit(name);
}

const std::vector<std::string>& SoundKit::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // The map is ordered, so the names come out sorted.
        for (auto& [k, v] : Makers())
            n.push_back(k);
        return n;
    }();
    return names;
}

} // namespace game
