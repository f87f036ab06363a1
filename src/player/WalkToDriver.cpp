#include "src/player/WalkToDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshWorld.h"
#include "src/player/Player.h"
#include <cmath>

namespace {

float Across(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}

} // namespace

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
    corners_.clear();
    corner_ = 0;
    nextRepath_ = 0.0;
    hasProgressPos_ = false;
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
    // A player that has not started yet still stands at the scene's point, not its saved one.
    // Names resolve only then, so they find the map's objects rather than the loading scene's.
    Player* player = Player::Current();
    if (player && !player->IsStarted()) player = nullptr;
    if (player && !resolved_) resolved_.Reset(world_.Find(target_));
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
    const float distance = Across(from, to);
    if (distance <= radius_) {
        Finish(true);
        return;
    }
    const double now = world_.Clock().time;
    // Progress is moving at all: a path around a wall may lead away from the target for a while.
    if (!hasProgressPos_ || Across(from, progressPos_) > 0.5f) {
        hasProgressPos_ = true;
        progressPos_ = from;
        progressAt_ = now;
    } else if (now - progressAt_ > kStuckTimeout) {
        engine::Log::Warningf("walk_to: stuck {:.1f} from '{}'; giving up", distance, target_);
        Finish(false);
        return;
    }
    written_ = StickToward(from, Aim(from, to));
    in.SetVirtualStick(written_);
}

glm::vec3 WalkToDriver::Aim(const glm::vec3& from, const glm::vec3& to) {
    engine::NavMeshWorld* nav = world_.GetSystem<engine::NavMeshWorld>();
    if (!nav || !nav->HasMesh()) return to;
    const double now = world_.Clock().time;
    if (now >= nextRepath_ || glm::distance(pathGoal_, to) > 1.0f) {
        nextRepath_ = now + 1.0;
        pathGoal_ = to;
        engine::NavMeshPath path;
        corners_.clear();
        corner_ = 1;
        if (nav->CalculatePath(from, to, engine::NavArea::AllAreas, path) &&
            path.status != engine::NavPathStatus::Invalid && path.corners.size() >= 2)
            corners_ = std::move(path.corners);
    }
    // Corners passed within half a unit are done; the last one gives way to the target itself.
    while (corner_ + 1 < corners_.size() && Across(from, corners_[corner_]) < 0.5f)
        ++corner_;
    return corner_ + 1 < corners_.size() ? corners_[corner_] : to;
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
