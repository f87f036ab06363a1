/*
 * Answers where fish may swim, from a list of box volumes used purely as geometry. Waking collects
 * the boxes and disables them as colliders; the queries then read their centres, sizes and
 * transforms directly. The bounds test, the random points and the way back share that list, and
 * each skips references that no longer resolve. With no box left, points fall back to the pool's
 * own position.
 */
#include "src/marine/FishPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <limits>

void FishPool::Awake() {
    Gather();
}

// Runs its body once. Boxes already listed are kept; the object's own are collected just when the
// list is empty.
void FishPool::Gather() {
    if (gathered_) return;
    gathered_ = true;
    if (colliders.empty())
        for (engine::BoxCollider* box : gameObject().GetComponents<engine::BoxCollider>())
            colliders.emplace_back(box);
    for (auto& box : colliders)
        if (engine::BoxCollider* b = box.Get()) b->SetEnabled(false);
}

float FishPool::SurfaceHeight() const {
    if (engine::GameObject* s = surface.Get()) return s->transform().Position().y;
    return transform().Position().y;
}

bool FishPool::IsInBound(const glm::vec3& position) const {
    for (const auto& ref : colliders) {
        const engine::BoxCollider* box = ref.Get();
        if (!box) continue;
        // Testing in the box's local space lets rotation and scale apply. With centre x 2 and size
        // x 10, local x must lie strictly between -3 and 7.
        const glm::vec3 local = box->transform().InverseTransformPoint(position);
        if (std::abs(local.x - box->center.x) < box->size.x * 0.5f &&
            std::abs(local.z - box->center.z) < box->size.z * 0.5f)
            return true;
    }
    return false;
}

glm::vec3 FishPool::GetRandomPoint(const engine::BoxCollider& box) const {
    const glm::vec3 half = box.size * 0.5f;
    const glm::vec3 local(engine::Random::Range(-half.x, half.x), engine::Random::Range(-half.y, half.y),
                          engine::Random::Range(-half.z, half.z));
    return box.transform().TransformPoint(local + box.center);
}

glm::vec3 FishPool::GetRandomPoint() const {
    std::vector<const engine::BoxCollider*> boxes;
    float total = 0.0f;
    for (const auto& ref : colliders)
        if (const engine::BoxCollider* b = ref.Get()) {
            boxes.push_back(b);
            total += glm::length(b->size);
        }
    if (boxes.empty()) return transform().Position();
    // Diagonals 5 and 15 give a total of 20 and a draw up to about 19.9: a draw of 4 picks the
    // first box, 12 the second. Staying below the total lets the running sum pass the draw.
    const float r = engine::Random::Range(0.0f, std::max(0.0f, total - 0.1f));
    float sum = 0.0f;
    for (const engine::BoxCollider* b : boxes) {
        sum += glm::length(b->size);
        if (sum > r) return GetRandomPoint(*b);
    }
    return GetRandomPoint(*boxes[engine::Random::Range(0, int(boxes.size()))]);
}

glm::vec3 FishPool::GetNearestBackPosition(const glm::vec3& point) const {
    glm::vec3 best = transform().Position();
    float bestDist = std::numeric_limits<float>::max();
    for (const auto& ref : colliders) {
        const engine::BoxCollider* box = ref.Get();
        if (!box) continue;
        // Same space as the bounds test, so a rotated or scaled area turns fish back inside it.
        const glm::vec3 centre = box->transform().TransformPoint(box->center);
        const glm::vec3 d = centre - point;
        // Squared distance is enough for comparing and saves a root; height counts here, unlike in
        // the bounds test.
        const float dist = glm::dot(d, d);
        if (dist < bestDist) {
            bestDist = dist;
            best = centre;
        }
    }
    return best;
}
