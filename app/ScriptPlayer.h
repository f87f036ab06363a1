#pragma once

#include "engine/assets/Json.h"
#include "engine/event/Subscription.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

/// Scripted input: one JSON object a line, each applied at the first frame whose game time
/// reaches its "t". Built-in verbs: move, key, down, up, drag, quit; modules add others.
class ScriptPlayer {
public:
    using Verb = std::function<void(const engine::Json& line)>;
    /// Makes a verb available to scripts (e.g. "tap", "walk_to").
    static void RegisterVerb(const std::string& name, Verb verb);

    /// Reads and checks every line; none with "file:line: reason" on the first bad one.
    static std::optional<ScriptPlayer> Load(const std::string& file, std::string& error);

    /// Feeds the world's input each frame, before input edges are computed.
    void Attach(engine::World& world);
    bool QuitRequested() const { return quit_; }

private:
    struct Line {
        double t;
        std::string verb;
        engine::Json json;
    };
    void Apply(const Line& line, engine::World& world);

    std::vector<Line> lines_;
    std::size_t next_ = 0;
    bool quit_ = false;
    engine::Subscription hook_;
};

} // namespace app
