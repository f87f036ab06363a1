/*
 * Turns an animator controller asset into a state machine ready to play, and keeps one shared copy
 * per content path. Load returns the cached copy, or calls the installed loader or ReadFile;
 * ReadFile passes the file's text to FromJson, which fills the registered fields and runs Prepare.
 * Prepare replaces names with indices, so playback can work with integers, and gives each animated
 * part a slot. Loader, content root and cache sit in one process-wide LoaderState, and changing
 * the loader or the root empties the cache.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/ProceduralMotion.h"
#include "engine/assets/JsonRead.h"
#include "engine/assets/Serialize.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {

// Works on unsigned bytes, so names with non-ASCII characters hash alike whether or not plain char
// is signed. The 32-bit result is reinterpreted as int and can be negative: "a" gives 0xE40C292C,
// which is -468965076. Callers must not read a negative hash as "not found".
int AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

namespace {

struct LoaderState {
    AnimatorController::Loader loader;
    std::string root = "content";
    std::unordered_map<std::string, std::shared_ptr<AnimatorController>> cache;
};

// The function-local static is built on first use, so calls made during static initialisation of
// other units still find it constructed.
LoaderState& State() {
    static LoaderState s;
    return s;
}

// Default way to turn a path into a controller: root "content" and path "anim/Character" read
// content/anim/Character.json. Both a missing file and a rejected one are logged here and give
// null.
std::shared_ptr<AnimatorController> ReadFile(const std::string& path) {
    std::string file = State().root + "/" + path + ".json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Errorf("{}: animator controller file not found", file);
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto controller = AnimatorController::FromJson(text.str(), file, &error);
    if (!controller) Log::Error(error);
    return controller;
}

} // namespace

// Collects every problem instead of stopping at the first, so one run reports all broken names.
// The order matters: the hash tables must be filled before transitions, speed parameters and the
// default state are looked up through them.
bool AnimatorController::Prepare(std::vector<std::string>* errors) {
    if (prepared_) return true;
    bool ok = true;
    auto fail = [&](std::string message) {
        ok = false;
        if (errors) errors->push_back(std::move(message));
    };

    // emplace keeps the first entry, so on a repeated name lookups lead to the earlier index. Two
    // different names with equal hashes are reported as a duplicate too, since the tables hold one
    // index per hash.
    parameterByHash_.clear();
    stateByHash_.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (!parameterByHash_.emplace(AnimatorHash(parameters[i].name), static_cast<int>(i)).second)
            fail("parameter '" + parameters[i].name + "' defined twice");
    for (std::size_t i = 0; i < states.size(); ++i)
        if (!stateByHash_.emplace(AnimatorHash(states[i].name), static_cast<int>(i)).second)
            fail("state '" + states[i].name + "' defined twice");

    parts_.clear();
    // Gives a part the slot it already has, or appends it. Slots are therefore shared by all
    // clips, numbered in order of first use, and index directly into Parts().
    auto slotOf = [this](const std::string& part) {
        auto it = std::find(parts_.begin(), parts_.end(), part);
        if (it != parts_.end()) return static_cast<int>(it - parts_.begin());
        parts_.push_back(part);
        return static_cast<int>(parts_.size() - 1);
    };
    for (AnimationClip& clip : clips) {
        // A stable sort keeps events or keys with equal times in the order they were authored.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEventMarker& a, const AnimationEventMarker& b) { return a.time < b.time; });
        for (PartTrack& track : clip.tracks) {
            track.partIndex = slotOf(track.part);
            for (auto* keys : {&track.position, &track.rotation, &track.scale})
                std::stable_sort(keys->begin(), keys->end(),
                                 [](const Vec3Key& a, const Vec3Key& b) { return a.time < b.time; });
        }
        // Procedural motions draw their slots from the same table as the keyed tracks, so both
        // address the same pose entries.
        for (auto& motion : clip.motions)
            if (motion) motion->Bind(slotOf);
    }

    // Shared by state and any-state transitions; `from` serves only the messages. An unknown
    // target or parameter leaves its index at -1.
    auto prepareTransition = [&](AnimatorTransition& t, const std::string& from) {
        t.toIndex = StateIndex(t.to);
        if (t.toIndex < 0) fail("transition from '" + from + "' to unknown state '" + t.to + "'");
        if (!t.hasExitTime && t.conditions.empty())
            fail("transition from '" + from + "' to '" + t.to + "' has neither conditions nor an exit time");
        for (AnimatorCondition& c : t.conditions) {
            c.parameterIndex = ParameterIndex(c.parameter);
            if (c.parameterIndex < 0)
                fail("transition from '" + from + "' uses unknown parameter '" + c.parameter + "'");
        }
    };
    for (AnimatorState& s : states) {
        s.clipIndex = -1;
        if (!s.clip.empty()) {
            // The search runs to the end, so if several clips share the name the last one is used.
            for (std::size_t i = 0; i < clips.size(); ++i)
                if (clips[i].name == s.clip) s.clipIndex = static_cast<int>(i);
            if (s.clipIndex < 0) fail("state '" + s.name + "' plays unknown clip '" + s.clip + "'");
        }
        s.speedParameterIndex = s.speedParameter.empty() ? -1 : ParameterIndex(s.speedParameter);
        if (!s.speedParameter.empty() && s.speedParameterIndex < 0)
            fail("state '" + s.name + "' uses unknown speed parameter '" + s.speedParameter + "'");
        for (AnimatorTransition& t : s.transitions)
            prepareTransition(t, s.name);
    }
    for (AnimatorTransition& t : anyStateTransitions)
        prepareTransition(t, "Any State");

    // A named default must exist; without a name the first state is used, and -1 remains when
    // there are no states.
    defaultIndex_ = defaultState.empty() ? (states.empty() ? -1 : 0) : StateIndex(defaultState);
    if (!defaultState.empty() && defaultIndex_ < 0) fail("unknown default state '" + defaultState + "'");
    if (states.empty()) fail("no states");
    // Set even when problems were found, so the work and its messages happen once; later calls
    // return true at once.
    prepared_ = true;
    return ok;
}

int AnimatorController::ParameterIndexByHash(int hash) const {
    auto it = parameterByHash_.find(hash);
    return it == parameterByHash_.end() ? -1 : it->second;
}

int AnimatorController::StateIndexByHash(int hash) const {
    auto it = stateByHash_.find(hash);
    return it == stateByHash_.end() ? -1 : it->second;
}

// Compares the name after the hash lookup, so an unknown name that happens to share a hash yields
// -1 rather than another parameter. The ByHash variants cannot make this check.
int AnimatorController::ParameterIndex(std::string_view name) const {
    int i = ParameterIndexByHash(AnimatorHash(name));
    return (i >= 0 && parameters[static_cast<std::size_t>(i)].name == name) ? i : -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
    int i = StateIndexByHash(AnimatorHash(name));
    return (i >= 0 && states[static_cast<std::size_t>(i)].name == name) ? i : -1;
}

// Errors from reading fields and from Prepare are gathered in one LoadContext, and any of them
// rejects the whole controller. `error` may be null, in which case the message is dropped.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& text, const std::string& file,
                                                                 std::string* error) {
    auto setError = [&](const std::string& m) {
        if (error) *error = m;
    };
    std::string parseError;
    std::optional<Json> parsed = ParseJsonSafe<Json>(text, file, &parseError);
    if (!parsed || !parsed->is_object()) {
        setError(parsed ? file + ": not a JSON object" : parseError);
        return nullptr;
    }
    const Json& json = *parsed;
    const TypeInfo* type = TypeRegistry::Instance().Find(typeid(AnimatorController));
    if (!type) {
        setError(file + ": AnimatorController is not registered (RegisterAnimTypes runs at start-up)");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    LoadContext ctx;
    ctx.file = file;
    // "$type" may be absent; only a different value counts as an error.
    if (json.contains("$type") && json["$type"] != "AnimatorController")
        ctx.Error("expected \"$type\": \"AnimatorController\"");
    TypeRegistry::Instance().ReadFields(*type, controller.get(), json, ctx);
    std::vector<std::string> problems;
    // Names are resolved only when the fields were read without errors, so a misread field does
    // not cause a trail of follow-up messages.
    if (ctx.Ok() && !controller->Prepare(&problems))
        for (auto& p : problems)
            ctx.Error(p);
    if (!ctx.Ok()) {
        setError(ctx.ErrorText());
        return nullptr;
    }
    return controller;
}

// Controllers from a custom loader may arrive unprepared and are prepared here. Problems found at
// this point are logged, but the controller is still cached and returned.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
    LoaderState& s = State();
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
    auto controller = s.loader ? s.loader(path) : ReadFile(path);
    if (controller && !controller->IsPrepared()) {
        std::vector<std::string> problems;
        if (!controller->Prepare(&problems))
            for (auto& p : problems)
                Log::Errorf("{}: {}", path, p);
    }
    // Null is cached as well, so a failed path is not tried or logged again until the cache is
    // cleared.
    s.cache[path] = controller;
    return controller;
}

// Cached controllers came from the previous loader, so they are dropped. Animators that hold one
// keep it alive through their shared_ptr.
void AnimatorController::SetLoader(Loader loader) {
    State().loader = std::move(loader);
    State().cache.clear();
}

void AnimatorController::SetContentRoot(std::string root) {
    State().root = std::move(root);
    State().cache.clear();
}

void AnimatorController::ClearCache() {
    State().cache.clear();
}

} // namespace engine
