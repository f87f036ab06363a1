/*
 * Stores a local pose and derives the world pose from it on demand. World setters convert their
 * value into the parent's space and end in the local setters, which raise the version and mark
 * this transform and those below it dirty. The next world read goes through UpdateWorld, which
 * rebuilds the cached matrix and rotation from the topmost stale ancestor down. Questions about
 * parents and children go to the owning GameObject.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which is outside the range;
    // this brings it back to 0.
    if (r >= 359.9999f) r = 0.0f;
    return r;
}

} // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. QuatToEuler takes apart this same product, so the two must
    // change together.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis and only their combination
        // is known. All of it goes to y: (90, 50, 20) reads back as about (90, 30, 0), the same
        // rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(deg.x), Wrap360(deg.y), Wrap360(deg.z)};
}

void Transform::Watch(TransformWatcher& watcher) {
    watcher_ = &watcher;
    ++watches_;
}

void Transform::Unwatch() {
    // The count is unsigned, so it is tested before being lowered; an extra Unwatch does nothing
    // instead of wrapping round.
    if (watches_ > 0 && --watches_ == 0) watcher_ = nullptr;
}

void Transform::MarkDirty() {
    if (dirty_) return;
    // Set before the watcher is told, or a matrix read in its callback would return the old pose.
    dirty_ = true;
    // A watcher reads the world matrix when told, so it hears of the next change again.
    if (watcher_) watcher_->OnTransformMoved(*this);
    for (const auto& c : owner_->Children())
        c->transform().MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (const Transform* p = Parent()) {
        // Ends at the first clean ancestor. Cleaning parents first keeps the rule that nothing
        // below a dirty transform is clean.
        p->UpdateWorld();
        world_ = p->world_ * LocalMatrix();
        // Kept beside the matrix because scale is mixed into the matrix's axes.
        worldRotation_ = p->worldRotation_ * localRotation_;
    } else {
        world_ = LocalMatrix();
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    ++version_;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    ++version_;
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    ++version_;
    MarkDirty();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    SetLocalRotation(EulerToQuat(d));
}

glm::mat4 Transform::LocalMatrix() const {
    // T * R * S written out: the rotation's columns scaled, the position last.
    glm::mat3 r = glm::mat3_cast(localRotation_);
    return {glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
            glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f)};
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    // Inverted anew on each call, unlike the cached forward matrix. An inverse exists only if no
    // scale up the chain is 0.
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    // A root skips UpdateWorld and so stays dirty: a watcher that reads only this is not told of
    // the next move.
    if (!Parent()) return localPosition_;
    UpdateWorld();
    return glm::vec3(world_[3]);
}

void Transform::SetPosition(const glm::vec3& pos) {
    Transform* p = Parent();
    // With a parent at (10, 0, 0) scaled by 2 and unrotated, world (14, 0, 0) becomes local (2, 0,
    // 0).
    SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    Transform* p = Parent();
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(EulerToQuat(d));
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale_;
    // Multiplies axis by axis and ignores rotations between levels: a child turned 90 degrees
    // about z under a parent scaled (2, 1, 1) still reports (2, 1, 1).
    for (Transform* p = Parent(); p; p = p->Parent())
        s *= p->localScale_;
    return s;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // These are two separate changes: the version rises by 2, and a watcher told of the first
    // still sees the old rotation.
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::dot(direction, direction) < 1e-12f) return;
    glm::vec3 f = glm::normalize(direction);
    glm::vec3 up(0, 1, 0);
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = Rotation() * glm::vec3(0, 0, -1) * glm::sign(f.y);
    // quatLookAtLH keeps +z forward in our left-handed convention.
    SetRotation(glm::quatLookAtLH(f, up));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 d = worldPoint - Position();
    if (glm::dot(d, d) < 1e-12f) return;
    glm::vec3 f = glm::normalize(d);
    glm::vec3 up = worldUp;
    // Within about 0.8 degrees of the up axis, either way, that axis no longer fixes the roll, so
    // SetForward picks its own.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) {
        SetForward(f);
        return;
    }
    SetRotation(glm::quatLookAtLH(f, up));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled: (0, 0, 1) moves one world unit along Forward at any
    // scale.
    if (worldSpace)
        SetPosition(Position() + delta);
    else
        SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(const glm::vec3& euler, bool worldSpace) {
    glm::quat r = EulerToQuat(euler);
    // Multiplying on the left turns about the world's axes, on the right about the object's own;
    // the position stays put.
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

// At position (5, 0, 0) with scale 2 and no rotation, (1, 0, 0) becomes (7, 0, 0) as a point, (2,
// 0, 0) as a vector and (1, 0, 0) as a direction.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return Rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(v, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(v, 0.0f));
}

Transform* Transform::Parent() const {
    GameObject* p = owner_->Parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return static_cast<int>(owner_->Children().size());
}

Transform* Transform::GetChild(int index) const {
    auto& c = owner_->Children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = owner_->FindChild(path);
    return g ? &g->transform() : nullptr;
}

int Transform::SiblingIndex() const {
    return owner_->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner_->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    owner_->SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform itself, so a transform counts as its own child.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &other) return true;
    return false;
}

} // namespace engine
