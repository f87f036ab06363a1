/*
 * Short helpers for transforms, rows of children, random or reachable positions, and UI or sprite
 * appearance. The single-axis setters read the whole vector, change one component and write it
 * back, so the other two keep their values. The three per-axis sort functions only pick an index
 * for SortChildByAxis, which does the placing.
 */
#include "src/core/Extensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace BrivoExtension::Common {

void SetXLocalPos(engine::Transform& node, float value) {
    glm::vec3 p = node.LocalPosition();
    p.x = value;
    node.SetLocalPosition(p);
}

void SetYLocalPos(engine::Transform& node, float value) {
    glm::vec3 p = node.LocalPosition();
    p.y = value;
    node.SetLocalPosition(p);
}

// Works on world angles, unlike SetYLocalEulerAngle, so a turned parent affects the result.
void SetZEulerAngle(engine::Transform& node, float value) {
    glm::vec3 e = node.EulerAngles();
    e.z = value;
    node.SetEulerAngles(e);
}

void SetYLocalEulerAngle(engine::Transform& node, float value) {
    glm::vec3 e = node.LocalEulerAngles();
    e.y = value;
    node.SetLocalEulerAngles(e);
}

// The axis indexes the position vector directly and must be 0, 1 or 2. Children keep their sibling
// order; only their positions change.
void SortChildByAxis(engine::Transform& node, int axis, SortMode mode, float distance) {
    const int n = node.ChildCount();
    float start = 0.0f;
    // Centres the row on the parent's origin: three children 2 apart start at -2 and land at -2, 0
    // and 2.
    if (mode == SortMode::Middle) start = float(1 - n) * distance / 2.0f;
    // Puts the last child on the origin: the same three land at -4, -2 and 0.
    if (mode == SortMode::Last) start = float(1 - n) * distance;
    for (int i = 0; i < n; ++i) {
        engine::Transform* child = node.GetChild(i);
        glm::vec3 p = child->LocalPosition();
        p[axis] = start + float(i) * distance;
        child->SetLocalPosition(p);
    }
}

void SortChildByX(engine::Transform& node, SortMode mode, float distance) {
    SortChildByAxis(node, 0, mode, distance);
}
void SortChildByY(engine::Transform& node, SortMode mode, float distance) {
    SortChildByAxis(node, 1, mode, distance);
}
void SortChildByZ(engine::Transform& node, SortMode mode, float distance) {
    SortChildByAxis(node, 2, mode, distance);
}

glm::vec3 GetRandomPositionInSphere(const engine::Transform& node, float range, bool useX, bool useY, bool useZ) {
    // The integer Range leaves out its upper bound, as RandomElement relies on, so angles run from
    // 0 to 359. An unflagged axis stays at 0 and draws no random number.
    auto angle = [](bool use) { return use ? float(engine::Random::Range(0, 360)) : 0.0f; };
    const float ax = angle(useX), ay = angle(useY), az = angle(useZ);
    // The turn is applied to the world-space forward, so with no axis flagged the point lies
    // straight ahead of the node.
    const glm::vec3 dir = engine::Transform::EulerToQuat({ax, ay, az}) * node.Forward();
    return node.Position() + dir * range;
}

glm::vec3 GetRandomInRange(const glm::vec3& pos, float rangeX, float rangeY, float rangeZ) {
    return {engine::Random::Range(pos.x - rangeX, pos.x + rangeX),
            engine::Random::Range(pos.y - rangeY, pos.y + rangeY),
            engine::Random::Range(pos.z - rangeZ, pos.z + rangeZ)};
}

// The input comes back both when no world runs and when no point is found, so a caller cannot tell
// from the result alone that it is walkable.
glm::vec3 GetReachablePosition(const glm::vec3& position, float walkRadius) {
    engine::World* world = engine::World::Current();
    if (!world) return position;
    engine::NavMeshHit hit;
    if (engine::NavMeshWorld::Of(*world).SamplePosition(position, walkRadius, engine::NavArea::WalkableMask, hit))
        return hit.position;
    return position;
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

void SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
    if (sprite) sprite->material.color.a = alpha;
}

void SetPivot(engine::RectTransform* rect, glm::vec2 pivot) {
    if (rect) rect->SetPivotKeepingPosition(pivot);
}

} // namespace BrivoExtension::Common
