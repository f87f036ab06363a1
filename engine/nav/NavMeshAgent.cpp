/*
 * Ties a game object's transform to an agent in a Detour crowd. crowdIndex_ is the link, with -1
 * meaning not attached; a destination set in that state is kept and requested once TryAttach
 * succeeds. BeforeCrowd attaches the agent or picks up transforms moved from outside, and
 * AfterCrowd copies the crowd's position back, turns the object and measures the way left.
 * Settings reach the crowd through ApplyParams, which must run again after a change to a value it
 * reads.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

glm::vec3 V(const float* f) {
    return {f[0], f[1], f[2]};
}

// Below this speed an agent counts as standing: no turning.
constexpr float kTurnMinSpeed = 0.1f;
// A transform moved farther than this from where the crowd put it was moved by someone else.
constexpr float kExternalMove = 1e-3f;
// Within this many radii of the end an agent steers straight at it.
constexpr float kArrivalRadii = 3.0f;

// In these three states the crowd is still working on the request and has no finished path for it.
bool IsPending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace

NavMeshAgent::~NavMeshAgent() = default;

NavMeshWorld* NavMeshAgent::Nav() const {
    World* w = gameObject().GetWorld();
    return w ? &NavMeshWorld::Of(*w) : nullptr;
}

void NavMeshAgent::OnEnable() {
    if (NavMeshWorld* nav = Nav()) {
        nav->Register(*this);
        // A failed attach is not final, as BeforeCrowd tries again while the agent has no index.
        TryAttach(*nav);
    }
}

void NavMeshAgent::OnDisable() {
    if (NavMeshWorld* nav = Nav()) {
        Detach(*nav);
        nav->Unregister(*this);
    }
    // Disabling forgets the destination, so an agent enabled again stands until it is given a new
    // one.
    hasDestination_ = false;
    pendingDestination_ = false;
    braking_ = arriving_ = false;
    remaining_ = 0.0f;
}

bool NavMeshAgent::TryAttach(NavMeshWorld& nav) {
    if (crowdIndex_ >= 0) return true;
    dtCrowd* crowd = nav.Crowd();
    if (!crowd || !nav.Query()) return false;
    glm::vec3 nearest;
    // The transform sits baseOffset_ above the mesh, so the search starts from its foot point.
    if (!nav.Query()->NearestPoly(transform().Position() - glm::vec3(0, baseOffset_, 0), nav.PlacementExtents(),
                                  areaMask_, nearest)) {
        // Attaching is retried from BeforeCrowd, so the warning is logged once and armed again
        // only after a successful attach.
        if (!warnedOffMesh_) {
            Log::Warningf("nav: agent '{}' is not close enough to the navigation mesh", gameObject().Path());
            warnedOffMesh_ = true;
        }
        return false;
    }
    // Blank parameters will do here: ApplyParams sends the real ones, but it needs the index that
    // addAgent returns.
    dtCrowdAgentParams params{};
    crowdIndex_ = crowd->addAgent(&nearest.x, &params);
    if (crowdIndex_ < 0) {
        Log::Warningf("nav: no room in the crowd for agent '{}'", gameObject().Path());
        return false;
    }
    warnedOffMesh_ = false;
    ApplyParams();
    PlaceTransform(nearest);
    // Serves a destination that arrived before the agent was placed, or one carried over by
    // MeshReplaced.
    if (pendingDestination_) {
        pendingDestination_ = false;
        RequestTarget(nav, requested_);
    }
    return true;
}

void NavMeshAgent::Detach(NavMeshWorld& nav) {
    if (crowdIndex_ >= 0 && nav.Crowd()) nav.Crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
}

void NavMeshAgent::MeshReplaced() {
    // The old crowd is gone with its indices; keep the destination for the new mesh.
    crowdIndex_ = -1;
    // requested_ keeps the point as the caller gave it, so the new mesh can snap it afresh.
    if (hasDestination_) pendingDestination_ = true;
    hasDestination_ = false;
}

// Rebuilds the full parameter set from the fields. Without a crowd slot it does nothing, which is
// fine for the setters because TryAttach calls it again.
void NavMeshAgent::ApplyParams() {
    NavMeshWorld* nav = Nav();
    if (crowdIndex_ < 0 || !nav || !nav->Crowd()) return;
    dtCrowdAgentParams p{};
    p.radius = radius_;
    p.height = height_;
    p.maxAcceleration = acceleration_;
    // A top speed of 0 halts the agent but keeps its path and target, so clearing both flags lets
    // it carry on.
    p.maxSpeed = (stopped_ || braking_) ? 0.0f : speed_;
    // Both ranges grow with the agent: a radius of 0.5 gives 6 for neighbours and 15 for path
    // shortcuts.
    p.collisionQueryRange = radius_ * 12.0f;
    p.pathOptimizationRange = radius_ * 30.0f;
    // The crowd has no priorities: an agent that weighs separation more steps aside more.
    p.separationWeight = 0.1f + 3.9f * static_cast<float>(std::clamp(priority_, 0, 99)) / 99.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Avoidance keeps a radius from mesh edges that are already a radius in from the walls:
    // close to the end it is dropped so that a destination at an edge can be reached.
    if (avoidance_ != ObstacleAvoidance::None) {
        // Separation stays on during arrival, so agents heading for the same spot still push
        // apart.
        p.updateFlags |= DT_CROWD_SEPARATION;
        if (!arriving_) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    // Levels count from Low, which selects avoidance setup 0; the max keeps a level below Low from
    // wrapping around in the unsigned char.
    p.obstacleAvoidanceType = static_cast<unsigned char>(
        std::max(0, static_cast<int>(avoidance_) - static_cast<int>(ObstacleAvoidance::Low)));
    p.queryFilterType = static_cast<unsigned char>(nav->FilterIndex(areaMask_));
    p.userData = this;
    nav->Crowd()->updateAgentParameters(crowdIndex_, &p);
}

void NavMeshAgent::SetSpeed(float v) {
    speed_ = std::max(0.0f, v);
    ApplyParams();
}
void NavMeshAgent::SetAcceleration(float v) {
    acceleration_ = std::max(0.0f, v);
    ApplyParams();
}
void NavMeshAgent::SetStoppingDistance(float v) {
    // Not a crowd parameter: AfterCrowd compares against it on its next pass, so nothing is sent.
    stoppingDistance_ = std::max(0.0f, v);
}
void NavMeshAgent::SetRadius(float v) {
    radius_ = std::max(0.01f, v);
    ApplyParams();
}
void NavMeshAgent::SetHeight(float v) {
    height_ = std::max(0.01f, v);
    ApplyParams();
}
void NavMeshAgent::SetAvoidance(ObstacleAvoidance v) {
    avoidance_ = v;
    ApplyParams();
}
void NavMeshAgent::SetAvoidancePriority(int v) {
    // ApplyParams maps this range to separation weights from 0.1 to 4.0; 50 gives about 2.07.
    priority_ = std::clamp(v, 0, 99);
    ApplyParams();
}
void NavMeshAgent::SetAreaMask(int v) {
    areaMask_ = v;
    ApplyParams();
}
void NavMeshAgent::SetStopped(bool v) {
    stopped_ = v;
    ApplyParams();
}

// True means the target was accepted or stored for later, not that a path exists; PathPending and
// HasPath tell that.
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!IsActiveAndEnabled()) {
        Log::Warningf("nav: SetDestination on the inactive agent '{}'", gameObject().Path());
        return false;
    }
    NavMeshWorld* nav = Nav();
    if (!nav) return false;
    if (crowdIndex_ < 0 && !TryAttach(*nav)) {
        // Not on a mesh yet (the bake may come later this frame): ask once it is placed.
        requested_ = target;
        pendingDestination_ = true;
        return true;
    }
    // Lets a caller repeat nearly the same target each frame without a new path search. The
    // distance is taken from the last accepted request, so small steps add up until they exceed
    // the limit.
    if (hasDestination_ && glm::distance(target, requested_) <= kRepathDistance) {
        const dtCrowdAgent* ag = nav->Crowd()->getAgent(crowdIndex_);
        // With no target or a failed one in the crowd there is nothing to keep, so even an
        // unchanged destination is requested again.
        if (ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED) return true;
    }
    return RequestTarget(*nav, target);
}

// Needs an attached agent. On failure the earlier destination and its state stay as they were.
bool NavMeshAgent::RequestTarget(NavMeshWorld& nav, const glm::vec3& target) {
    glm::vec3 nearest;
    dtPolyRef ref = nav.Query()->NearestPoly(target, nav.DestinationExtents(), areaMask_, nearest);
    if (!ref || !nav.Crowd()->requestMoveTarget(crowdIndex_, ref, &nearest.x)) return false;
    // The raw target is kept for comparing and asking again; destination_ holds the point snapped
    // to the mesh.
    requested_ = target;
    destination_ = nearest;
    hasDestination_ = true;
    // Infinite until AfterCrowd measures the new path, so the old path's small remainder cannot
    // pass for arrival.
    remaining_ = std::numeric_limits<float>::infinity();
    // Braking for the previous target holds the top speed at 0, so it must be lifted before the
    // agent can set off.
    if (braking_ || arriving_) {
        braking_ = arriving_ = false;
        ApplyParams();
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    NavMeshWorld* nav = Nav();
    if (crowdIndex_ >= 0 && nav && nav->Crowd()) nav->Crowd()->resetMoveTarget(crowdIndex_);
    hasDestination_ = false;
    pendingDestination_ = false;
    remaining_ = 0.0f;
    if (braking_ || arriving_) {
        braking_ = arriving_ = false;
        ApplyParams();
    }
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavMeshWorld* nav = Nav();
    if (!IsActiveAndEnabled() || !nav || !nav->Query()) return false;
    glm::vec3 nearest;
    // Looks for ground before touching anything, so a miss leaves the agent and its path as they
    // were.
    if (!nav->Query()->NearestPoly(position, nav->PlacementExtents(), areaMask_, nearest)) return false;
    // Drops the destination too; BeforeCrowd and AfterCrowd save it first and request it again
    // afterwards.
    ResetPath();
    // Re-adding resets corridor, velocity and neighbours in one go; the slot is reused.
    Detach(*nav);
    dtCrowdAgentParams params{};
    crowdIndex_ = nav->Crowd()->addAgent(&nearest.x, &params);
    if (crowdIndex_ < 0) return false;
    ApplyParams();
    PlaceTransform(nearest);
    return true;
}

void NavMeshAgent::PlaceTransform(const glm::vec3& meshPoint) {
    // written_ is what BeforeCrowd compares the transform with to detect outside moves. A mesh
    // height of 2 with an offset of 0.5 is written as 2.5.
    written_ = meshPoint + glm::vec3(0.0f, baseOffset_, 0.0f);
    transform().SetPosition(written_);
    // Read back: a parent's scale can round the value.
    written_ = transform().Position();
}

bool NavMeshAgent::PathPending() const {
    if (pendingDestination_) return true;
    NavMeshWorld* nav = Nav();
    if (crowdIndex_ < 0 || !hasDestination_ || !nav || !nav->Crowd()) return false;
    return IsPending(nav->Crowd()->getAgent(crowdIndex_)->targetState);
}

bool NavMeshAgent::HasPath() const {
    NavMeshWorld* nav = Nav();
    if (crowdIndex_ < 0 || !hasDestination_ || !nav || !nav->Crowd()) return false;
    return nav->Crowd()->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavMeshAgent::RemainingDistance() const {
    // Infinity keeps a caller's test against a stopping distance from succeeding before the path
    // is known.
    if (PathPending()) return std::numeric_limits<float>::infinity();
    return hasDestination_ ? remaining_ : 0.0f;
}

glm::vec3 NavMeshAgent::Velocity() const {
    NavMeshWorld* nav = Nav();
    if (crowdIndex_ < 0 || !nav || !nav->Crowd()) return glm::vec3(0.0f);
    return V(nav->Crowd()->getAgent(crowdIndex_)->vel);
}

std::vector<glm::vec3> NavMeshAgent::Corners() const {
    std::vector<glm::vec3> out;
    NavMeshWorld* nav = Nav();
    if (crowdIndex_ < 0 || !hasDestination_ || !nav || !nav->Crowd()) return out;
    const dtCrowdAgent* ag = nav->Crowd()->getAgent(crowdIndex_);
    // The crowd looks only a few corners ahead, so on a long path the list can end before the
    // destination.
    for (int i = 0; i < ag->ncorners; ++i)
        out.push_back(V(&ag->cornerVerts[i * 3]));
    return out;
}

void NavMeshAgent::BeforeCrowd(NavMeshWorld& nav) {
    if (crowdIndex_ < 0) {
        TryAttach(nav);
        return;
    }
    glm::vec3 now = transform().Position();
    if (glm::distance(now, written_) > kExternalMove) {
        // Warp clears hasDestination_ through ResetPath, so it is read beforehand. If no mesh is
        // near the new place, Warp changes nothing and AfterCrowd moves the transform back.
        bool had = hasDestination_;
        glm::vec3 target = requested_;
        if (Warp(now - glm::vec3(0, baseOffset_, 0)) && had) RequestTarget(nav, target);
    }
}

void NavMeshAgent::AfterCrowd(NavMeshWorld& nav, float dt) {
    if (crowdIndex_ < 0) return;
    dtCrowd& crowd = *nav.Crowd();
    const dtCrowdAgent* ag = crowd.getAgent(crowdIndex_);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        // Carved out from under it by more than the crowd looks around: find ground farther out.
        glm::vec3 nearest;
        if (nav.Query()->NearestPoly(V(ag->npos), nav.DestinationExtents(), areaMask_, nearest)) {
            bool had = hasDestination_;
            glm::vec3 target = requested_;
            if (Warp(nearest) && had) RequestTarget(nav, target);
        }
        // The crowd has no usable position for this agent in this pass; a successful Warp has
        // already placed the transform.
        return;
    }
    // ResetPath clears the flag together with the crowd's target, so a set flag without a target
    // means the crowd let go of it.
    if (hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
        // The crowd dropped a target carved away: aim at what is left near it.
        RequestTarget(nav, requested_);
        ag = crowd.getAgent(crowdIndex_);
    }

    glm::vec3 pos = V(ag->npos);
    PlaceTransform(pos);
    glm::vec3 vel = V(ag->vel);
    TurnTowardVelocity(vel, dt);

    // While a request is pending the corners may still belong to the old path, so remaining_ is
    // left alone.
    if (hasDestination_ && !IsPending(ag->targetState)) {
        float d = 0.0f;
        glm::vec3 from = pos;
        bool reachesEnd = false;
        for (int i = 0; i < ag->ncorners; ++i) {
            glm::vec3 c = V(&ag->cornerVerts[i * 3]);
            d += glm::distance(from, c);
            from = c;
            // Overwritten on each pass, so what counts is whether the last known corner is the end
            // of the path.
            reachesEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
        }
        // Beyond the known corners the rest is taken as a straight line: legs of 3 and 4 plus 5 to
        // the target give 12, and the real way may be longer.
        if (!reachesEnd) d += glm::distance(from, V(ag->targetPos));
        remaining_ = d;
        // Worked out anew each pass, so an agent pushed back out of its stopping distance starts
        // moving again.
        bool brake = stoppingDistance_ > 0.0f && remaining_ <= stoppingDistance_;
        bool arriving = remaining_ <= radius_ * kArrivalRadii;
        // The crowd gets new parameters only when one of the two states flips.
        if (brake != braking_ || arriving != arriving_) {
            braking_ = brake;
            arriving_ = arriving;
            ApplyParams();
        }
    }
}

void NavMeshAgent::TurnTowardVelocity(const glm::vec3& velocity, float dt) {
    glm::vec2 flat(velocity.x, velocity.z);
    if (angularSpeed_ <= 0.0f || glm::length(flat) < kTurnMinSpeed) return;
    glm::vec3 fwd = transform().Forward();
    float current = glm::degrees(std::atan2(fwd.x, fwd.z));
    // flat.y holds the world z, so both yaws count from +z toward +x: 0 faces +z and 90 faces +x.
    float wanted = glm::degrees(std::atan2(flat.x, flat.y));
    // Takes the short way round: from 170 to -170 the difference of -340 becomes 20.
    float delta = std::remainder(wanted - current, 360.0f);
    // The turn is limited per step: 120 degrees per second over 0.05 s allows 6, so 170 goes to
    // 176 and not straight to 190.
    float step = angularSpeed_ * dt;
    float yaw = current + std::clamp(delta, -step, step);
    // Writes yaw alone, so pitch and roll are set to 0 while the agent turns.
    transform().SetRotation(Transform::EulerToQuat({0.0f, yaw, 0.0f}));
}

} // namespace engine
