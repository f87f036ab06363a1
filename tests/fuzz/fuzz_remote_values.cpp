// Remote values as a local file (or server) may hand them over: fetched through the local
// client, then read the ways the game's fields take them.
#include "FuzzSupport.h"

#include "engine/core/World.h"
#include "engine/services/LocalRemoteConfig.h"
#include "src/services/RemoteConfigHelper.h"

#include <cmath>

using API::RemoteConfig::RemoteConfigHelper;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const std::filesystem::path file = fuzz::Scratch() / "remote_config.json";
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    engine::World world;
    engine::LocalRemoteConfig::Settings settings;
    settings.source = file.string();
    settings.bundled = {{"money_stack_to_bonus", 5}, {"time_delay_bonus_money", 30.5}};
    engine::LocalRemoteConfig client(world, settings);
    bool done = false;
    client.Fetch([&](engine::FetchResult) { done = true; });
    for (int i = 0; i < 4 && !done; ++i)
        world.Step(1.0f / 60.0f);
    if (!done) std::abort(); // a local fetch always ends
    for (const auto& [key, value] : client.AllValues()) {
        (void)value.BooleanValue();
        (void)RemoteConfigHelper::NarrowInt(value);
        // A tuning float from outside must be a number the game can use.
        if (!std::isfinite(RemoteConfigHelper::NarrowFloat(value))) std::abort();
        (void)value.StringValue();
    }
    return 0;
}
