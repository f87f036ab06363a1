// Script files (--script): every line is read and checked, and what loads is played into a
// world for a few frames, with the same verbs the game adds.
#include "FuzzSupport.h"

#include "app/ScriptPlayer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "src/player/WalkToDriver.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    static const bool verbs = [] {
        app::ScriptPlayer::RegisterVerb("tap", [](const engine::Json& line) {
            engine::World* w = engine::World::Current();
            if (w && line["tap"].is_string()) (void)w->Find(line["tap"].get<std::string>());
        });
        app::ScriptPlayer::RegisterVerb("walk_to", WalkToDriver::ScriptVerb);
        return true;
    }();
    (void)verbs;
    const std::filesystem::path file = fuzz::Scratch() / "script.jsonl";
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    std::string error;
    std::optional<app::ScriptPlayer> script = app::ScriptPlayer::Load(file.string(), error);
    if (!script) {
        if (error.empty()) std::abort(); // a refused script always says why
        return 0;
    }
    engine::World world;
    script->Attach(world);
    for (int i = 0; i < 8; ++i) {
        world.Step(1.0f / 60.0f);
        // Whatever a script says, the stick stays a usable direction.
        glm::vec2 stick = engine::Input::Of(world).VirtualStick();
        if (!std::isfinite(stick.x) || !std::isfinite(stick.y) || glm::length(stick) > 1.0001f) std::abort();
    }
    return 0;
}
