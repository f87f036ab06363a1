/*
 * Plays a timed input script into a world. Load turns the text into checked lines sorted by time,
 * Attach hooks a callback into the input stage, and on each call that callback hands the lines now
 * due to Apply. Apply drives the virtual stick, keys and pointer, sets the quit flag, or calls a
 * registered verb. The verb table is shared by all players and must be filled before Load, which
 * rejects names it does not know.
 */
#include "app/ScriptPlayer.h"

#include "engine/assets/JsonRead.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

namespace app {
namespace {

std::map<std::string, ScriptPlayer::Verb>& Verbs() {
    static std::map<std::string, ScriptPlayer::Verb> verbs;
    return verbs;
}

// Apply has a branch for each of these names and Load's error text repeats them, so a new one has
// to be added in all three places.
const char* kBuiltIn[] = {"move", "key", "down", "up", "drag", "quit"};

bool IsBuiltIn(const std::string& v) {
    return std::find(std::begin(kBuiltIn), std::end(kBuiltIn), v) != std::end(kBuiltIn);
}

/// Two numbers a float holds: 1e300 would turn into infinity, and a stick of it into NaN.
bool IsPoint(const engine::Json& j) {
    auto isCoordinate = [](const engine::Json& v) {
        return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
    };
    return j.is_array() && j.size() == 2 && isCoordinate(j[0]) && isCoordinate(j[1]);
}

// Expects a value that IsPoint has accepted, as Load ensures for the pointer and stick verbs.
glm::vec2 Point(const engine::Json& j) {
    return {j[0].get<float>(), j[1].get<float>()};
}

/// With a window, the key also goes through the event queue, so the window's and the
/// developer panel's own keys (F11, F12, F1) see it as a player's press. The game's press
/// comes from `TapKey`; the queued down and up land in one frame and leave no held key.
void QueueWindowKey(const std::string& name) {
    // Without SDL video there is no window to inform, and the press from TapKey stands alone.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.windowID = SDL_GetKeyboardFocus() ? SDL_GetWindowID(SDL_GetKeyboardFocus()) : 0;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same one can be turned into the release.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

} // namespace

// A repeated name replaces the earlier verb. A built-in name has no effect here, because Apply
// tests the built-ins first.
void ScriptPlayer::RegisterVerb(const std::string& name, Verb verb) {
    Verbs()[name] = std::move(verb);
}

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot open script";
        return std::nullopt;
    }
    ScriptPlayer player;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        // Blank lines and # comments are counted too, so the number in an error matches the file.
        ++lineNo;
        auto first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') continue;
        auto where = file + ":" + std::to_string(lineNo) + ": ";
        // Depth-limited: a script line is outside input and must not overflow the stack.
        std::optional<engine::Json> parsed = engine::ParseJsonSafe<engine::Json>(text, where);
        if (!parsed || !parsed->is_object()) {
            error = where + "not a JSON object";
            return std::nullopt;
        }
        engine::Json& j = *parsed;
        if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0) {
            error = where + "needs a time \"t\" >= 0";
            return std::nullopt;
        }
        std::string verb;
        // Other keys are left for the verb to read, but two verbs in one object are refused, since
        // their order would be unclear.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (IsBuiltIn(k) || Verbs().count(k)) {
                if (!verb.empty()) {
                    error = where + "one verb per line ('" + verb + "' and '" + k + "')";
                    return std::nullopt;
                }
                verb = k;
            }
        }
        if (verb.empty()) {
            error = where + "no known verb (move, key, down, up, drag, quit";
            for (auto& [name, v] : Verbs())
                error += ", " + name;
            error += ")";
            return std::nullopt;
        }
        const engine::Json& arg = j[verb];
        if ((verb == "move" || verb == "down" || verb == "up" || verb == "drag") && !IsPoint(arg)) {
            error = where + "'" + verb + "' needs [x, y]";
            return std::nullopt;
        }
        if (verb == "key" && !(arg.is_string() && !arg.get<std::string>().empty())) {
            error = where + "'key' needs a key name";
            return std::nullopt;
        }
        // The whole object is kept, because registered verbs receive the full line and not just
        // their own value.
        player.lines_.push_back({j["t"].get<double>(), verb, j});
    }
    // Stable, so lines with equal times keep their file order: a down and an up both at 1.0 stay
    // in that order.
    std::stable_sort(player.lines_.begin(), player.lines_.end(),
                     [](const Line& a, const Line& b) { return a.t < b.t; });
    return player;
}

void ScriptPlayer::Attach(engine::World& world) {
    engine::Input::Of(world);
    // The callback holds this player's address and a reference to the world, so the player must
    // not be moved once attached.
    hook_ = world.AddHook(engine::Stage::Input, -2000, [this, &world] {
        double now = world.Clock().time;
        // The margin absorbs rounding in the clock: a line at 0.5 runs when time is 0.4999999995.
        // All lines that are due run in the same frame.
        while (next_ < lines_.size() && lines_[next_].t <= now + 1e-9)
            Apply(lines_[next_++], world);
    });
}

void ScriptPlayer::Apply(const Line& line, engine::World& world) {
    engine::Input& in = engine::Input::Of(world);
    const engine::Json& arg = line.json[line.verb];
    if (line.verb == "move") {
        glm::vec2 v = Point(arg);
        // A stick longer than 1 is cut to the unit circle, so [3, 4] becomes (0.6, 0.8), while
        // [0.3, 0.4] keeps its half strength.
        if (glm::length(v) > 1.0f) v = glm::normalize(v);
        in.SetVirtualStick(v);
    } else if (line.verb == "key") {
        in.TapKey(arg.get<std::string>());
        QueueWindowKey(arg.get<std::string>());
    } else if (line.verb == "down") {
        // Down, drag and up all use pointer 0, so together they form one gesture.
        in.PointerDown(0, Point(arg));
    } else if (line.verb == "drag") {
        in.PointerMove(0, Point(arg));
    } else if (line.verb == "up") {
        in.PointerUp(0, Point(arg));
    } else if (line.verb == "quit") {
        // Only an explicit false is ignored; true, a number or null all request the quit.
        if (!arg.is_boolean() || arg.get<bool>()) quit_ = true;
    } else if (auto it = Verbs().find(line.verb); it != Verbs().end()) {
        it->second(line.json);
    } else {
        engine::Log::Warningf("Script verb '{}' is not available", line.verb);
    }
}

} // namespace app
