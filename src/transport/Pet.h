#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/npc/Bot.h"

#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

class EnvirontmentChecker;
class PetAnimator;
class PetData;

/// The companion in use: a bot that keeps `stopRange` behind the diver on land and in the sea,
/// at its record's ground or sea speed, hurrying when the diver outpaces it and put back behind
/// the diver when it is left far away (a load, a long ride). Farther back than its distance, it
/// walks the diver's own trail, so it goes through doors and round corners as the diver did.
class Pet : public Bot<Pet> {
public:
    /// Hurrying, the pet runs this much faster than the diver moves.
    static constexpr float kHurryFactor = 1.2f;
    /// The diver's trail keeps a point each time it has moved this far, up to kTrailPoints.
    static constexpr float kTrailStep = 0.3f;
    static constexpr std::size_t kTrailPoints = 400;

    float stopRange = 1.6f;
    std::shared_ptr<PetData> currentData;
    glm::quat TargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> followTarget;
    float TimeDelayRotate = 0.0f;
    engine::Ref<BotMover> mover;
    engine::Ref<PetAnimator> animator;
    engine::Ref<EnvirontmentChecker> environmentChecker;
    engine::Ref<engine::GameObject> currentModel;
    /// Farther than this from the followed node, the pet is put behind it at once.
    float catchUpDistance = 30.0f;

    /// The record's model in place of the current one, at its ground or sea speed.
    void SetData(std::shared_ptr<PetData> data);
    /// Replaces the shown model with a copy of `model` at the pet's origin; none leaves it bare.
    void SpawnModel(const engine::GameObject* model);
    void SetFollowTarget(engine::GameObject* node);
    /// The point `stopRange` short of the followed node on the line from the pet (the node's
    /// own position when the two coincide, and the pet's without a node).
    glm::vec3 FollowPoint() const;
    /// Where the pet heads now: the next point of the diver's trail, or,
    /// within its distance of the diver (or with no trail), the FollowPoint.
    glm::vec3 NextWaypoint();
    std::size_t TrailLength() const { return trail_.size(); }
    /// Straight behind the followed node, `stopRange` away, facing the way it faces.
    void PlaceBehindTarget();
    /// Stands at `position` (on the ground or sea below it) with nowhere to go yet.
    void PlaceAt(const glm::vec3& position);
    bool IsInSea() const { return inSea_; }
    /// The record's speed for the medium the pet is in.
    float MediumSpeed() const;

    void Update() override;

protected:
    void GetNeccessaryComponents() override;
    void RegisterEvents() override;
    void Init() override;
    /// A pet is never recycled: it is put back behind the diver.
    void OnStuck() override { PlaceBehindTarget(); }

private:
    void OnEnterSea();
    void OnExitSea();
    /// How fast the followed node moves (eased), from its last positions, and its trail.
    void TrackTarget();

    std::vector<engine::Subscription> subs_;
    bool inSea_ = false;
    glm::vec3 lastTargetPos_{0.0f};
    bool hasLastTarget_ = false;
    float targetSpeed_ = 0.0f;
    std::deque<glm::vec3> trail_;
    bool onTrail_ = false;
};
