#include "src/player/WalkToDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "src/player/Player.h"
#include <cmath>

WalkToDriver::WalkToDriver(engine::World& world) : world_(world) {
    // After the script player (which may start or replace a walk) and before gameplay reads the stick.
    hook_ = world.AddHook(engine::Stage::Input, -1000, [this] { Tick(); });
}

WalkToDriver& WalkToDriver::Of(engine::World& world) {
    if (auto* d = world.GetSystem<WalkToDriver>()) return *d;
    return world.AddSystem<WalkToDriver>(world);
}

glm::vec2 WalkToDriver::StickToward(const glm::vec3& from, const glm::vec3& to) {
    // The mover reads the stick's x as world x and its y as world z.
    const glm::vec2 d(to.x - from.x, to.z - from.z);
    const float len = glm::length(d);
    return len > 1e-5f ? d / len : glm::vec2(0.0f);
}

void WalkToDriver::WalkTo(std::string target, float radius) {
    target_ = std::move(target);
    radius_ = std::isfinite(radius) && radius > 0.0f ? radius : kDefaultRadius;
    resolved_.Reset();
    startedAt_ = world_.Clock().unscaledTime;
    walking_ = true;
    arrived_ = false;
    written_ = engine::Input::Of(world_).VirtualStick();
}

void WalkToDriver::Stop() {
    if (!walking_) return;
    Finish(false);
}

void WalkToDriver::Finish(bool arrived) {
    walking_ = false;
    arrived_ = arrived;
    engine::Input& in = engine::Input::Of(world_);
    if (in.VirtualStick() == written_) in.SetVirtualStick(glm::vec2(0.0f));
}

void WalkToDriver::Tick() {
    if (!walking_) return;
    engine::Input& in = engine::Input::Of(world_);
    if (in.VirtualStick() != written_) {
        walking_ = false; // someone else took the stick
        return;
    }
    if (!resolved_) resolved_.Reset(world_.Find(target_));
    Player* player = Player::Current();
    engine::GameObject* target = resolved_.Get();
    if (!player || !target) {
        if (world_.Clock().unscaledTime - startedAt_ > kResolveTimeout) {
            engine::Log::Warningf("walk_to: {} '{}' not found; giving up", player ? "no object" : "no player or object",
                                  target_);
            Finish(false);
        }
        return;
    }
    const glm::vec3 from = player->transform().Position();
    const glm::vec3 to = target->transform().Position();
    if (glm::length(glm::vec2(to.x - from.x, to.z - from.z)) <= radius_) {
        Finish(true);
        return;
    }
    written_ = StickToward(from, to);
    in.SetVirtualStick(written_);
}

void WalkToDriver::ScriptVerb(const engine::Json& line) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    const engine::Json& target = line["walk_to"];
    if (!target.is_string() || target.get<std::string>().empty()) {
        engine::Log::Warning("walk_to needs an object path or name");
        return;
    }
    float radius = kDefaultRadius;
    if (line.contains("radius") && line["radius"].is_number()) radius = line["radius"].get<float>();
    Of(*world).WalkTo(target.get<std::string>(), radius);
}
