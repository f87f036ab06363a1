/*
 * Casts a ray for each enabled medium and turns the hits into state flags and enter, stay and exit
 * events. Air has no ray of its own: it is the absence of the other two flags, so ground and sea
 * are probed first. A flag is written before its events fire, so handlers already read its new
 * value.
 */
#include "src/player/EnvirontmentChecker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/player/Swimmers.h"

void EnvirontmentChecker::Awake() {
    Swimmers::Of(GetWorld()).Add(gameObject());
}

bool EnvirontmentChecker::Probe(std::uint32_t mask) const {
    engine::GameObject* origin = raycastPoint.Get();
    const glm::vec3 from = origin ? origin->transform().Position() : transform().Position();
    engine::RaycastHit hit;
    return engine::PhysicsWorld::Of(GetWorld()).Raycast(from, {0.0f, -1.0f, 0.0f}, raycastDistance, mask, hit);
}

void EnvirontmentChecker::Check() {
    if (canCheckGround) {
        const bool hit = Probe(groundLayerMask);
        const bool was = IsOnGround;
        IsOnGround = hit;
        if (hit) {
            if (!was) OnEnterGround();
            OnGround();
        } else if (was) {
            OnExitGround();
        }
    }
    if (canCheckSea) {
        const bool hit = Probe(seaLayerMask);
        const bool was = IsOnSea;
        IsOnSea = hit;
        if (hit) {
            if (!was) OnEnterSea();
            OnSea();
        } else if (was) {
            OnExitSea();
        }
    }
    // A medium whose check is off keeps its last flag, which still counts here.
    if (canCheckAir) {
        if (!IsOnGround && !IsOnSea) {
            const bool was = IsOnAir;
            IsOnAir = true;
            if (!was) OnEnterAir();
            OnAir();
        } else if (IsOnAir) {
            IsOnAir = false;
            OnExitAir();
        }
    }
}
