#pragma once

#include "engine/assets/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/event/Subscription.h"
#include <glm/glm.hpp>
#include <string>
#include <vector>

/// Steers the scripted stick toward a named object each frame until the player is within a
/// radius of it (measured across the ground). Follows the navigation mesh's path when the map
/// has one, else heads straight. A later stick change by anyone else ends it, and so does
/// being stuck without progress.
class WalkToDriver : public engine::WorldSystem {
public:
    /// How long a walk waits for its player and target to exist (a map still loading).
    static constexpr double kResolveTimeout = 15.0;
    static constexpr float kDefaultRadius = 1.0f;
    /// Game seconds without moving half a unit before a walk gives up.
    static constexpr double kStuckTimeout = 4.0;

    explicit WalkToDriver(engine::World& world);

    static WalkToDriver& Of(engine::World& world);

    /// `target` is an object path as scene dumps print it, or an object name.
    void WalkTo(std::string target, float radius);
    void Stop();
    bool IsWalking() const { return walking_; }
    /// Whether the last walk ended within its radius.
    bool Arrived() const { return arrived_; }

    /// The stick that moves the player from `from` toward `to`.
    static glm::vec2 StickToward(const glm::vec3& from, const glm::vec3& to);

    /// The script verb: {"walk_to": "Island/Tank", "radius": 1.5}.
    static void ScriptVerb(const engine::Json& line);

private:
    void Tick();
    void Finish(bool arrived);
    /// The point to head for now: the next corner of the path, or the target itself.
    glm::vec3 Aim(const glm::vec3& from, const glm::vec3& to);

    engine::World& world_;
    engine::Subscription hook_;
    std::string target_;
    float radius_ = kDefaultRadius;
    engine::Ref<engine::GameObject> resolved_;
    double startedAt_ = 0.0;
    glm::vec2 written_{0.0f};
    std::vector<glm::vec3> corners_;
    std::size_t corner_ = 0;
    glm::vec3 pathGoal_{0.0f};
    double nextRepath_ = 0.0;
    glm::vec3 progressPos_{0.0f};
    double progressAt_ = 0.0;
    bool hasProgressPos_ = false;
    bool walking_ = false;
    bool arrived_ = false;
};
