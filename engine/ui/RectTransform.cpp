/*
 * Turns anchors, pivot and size delta into a rectangle and keeps its position in step with the
 * Transform. Sync writes anchor reference plus anchored position into the local position and
 * remembers the result in written_; a local position that later differs from it is read as an
 * outside move and converted back. The anchor, pivot and size delta setters end in
 * SetAnchoredPosition, which syncs at once for objects in the world. Sizes are computed on demand
 * up the parent chain, so a parent's change reaches a child's Transform only at the child's next
 * Sync.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiSystem.h"

#include <vector>

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 v) {
    // Read before the anchor changes, because a pending outside move is decoded against the
    // reference point of the old anchors.
    glm::vec2 keep = AnchoredPosition();
    anchorMin_ = v;
    SetAnchoredPosition(keep);
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    glm::vec2 keep = AnchoredPosition();
    anchorMax_ = v;
    SetAnchoredPosition(keep);
}

void RectTransform::SetPivot(glm::vec2 v) {
    glm::vec2 keep = AnchoredPosition();
    pivot_ = v;
    SetAnchoredPosition(keep);
}

void RectTransform::SetPivotKeepingPosition(glm::vec2 v) {
    glm::vec2 keep = AnchoredPosition();
    glm::vec2 shift = Size() * (v - pivot_);
    glm::vec3 s = transform().LocalScale();
    pivot_ = v;
    SetAnchoredPosition(keep + shift * glm::vec2(s.x, s.y));
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    glm::vec2 keep = AnchoredPosition();
    sizeDelta_ = v;
    SetAnchoredPosition(keep);
}

glm::vec2 RectTransform::AnchoredPosition() const {
    glm::vec3 lp = transform().LocalPosition();
    if (hasWritten_ && glm::vec2(lp) != written_) return glm::vec2(lp) - AnchorReference();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    anchoredPosition_ = v;
    hasWritten_ = false; // the new value wins over any pending outside move
    // Objects being loaded get their Transform later; the first sync in the world places them.
    if (gameObject().InWorld()) Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    RectTransform* parent = ParentRect();
    float span = parent ? parent->Size()[i] * (anchorMax_[i] - anchorMin_[i]) : 0.0f;
    glm::vec2 d = sizeDelta_;
    // With a parent 400 wide and anchors at 0.25 and 0.75 the span is 200, so a size of 150 stores
    // -50.
    d[i] = size - span;
    SetSizeDelta(d);
}

glm::vec2 RectTransform::Size() const {
    if (driven_) return drivenSize_;
    RectTransform* parent = ParentRect();
    glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

RectTransform* RectTransform::ParentRect() const {
    // Ends the recursion in Size and the walk in SyncChain at a driven rectangle, even if it has a
    // parent object.
    if (driven_) return nullptr;
    GameObject* p = gameObject().Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    glm::vec2 ps = parent->Size();
    glm::vec2 parentMin = -parent->pivot_ * ps;
    // For a parent 400 wide with pivot 0.5, anchors 0 and 1 and own pivot 0.25 give -200 + 0 + 100
    // = -100.
    return parentMin + anchorMin_ * ps + (anchorMax_ - anchorMin_) * ps * pivot_;
}

void RectTransform::Sync() {
    if (driven_) return;
    Transform& t = transform();
    glm::vec3 lp = t.LocalPosition();
    glm::vec2 ref = AnchorReference();
    // Must come before the write below, which would otherwise overwrite a move made directly on
    // the Transform.
    if (hasWritten_ && glm::vec2(lp) != written_) anchoredPosition_ = glm::vec2(lp) - ref;
    glm::vec2 want = ref + anchoredPosition_;
    if (glm::vec2(lp) != want) t.SetLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    hasWritten_ = true;
}

void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->ParentRect())
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Sync();
}

void RectTransform::SetDrivenSize(glm::vec2 size) {
    driven_ = true;
    drivenSize_ = size;
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) {
    SyncChain();
    UiRect r = Rect();
    glm::mat4 m = transform().LocalToWorldMatrix();
    glm::vec2 c[4] = {r.min, {r.min.x, r.Max().y}, r.Max(), {r.Max().x, r.min.y}};
    for (int i = 0; i < 4; ++i)
        out[i] = glm::vec3(m * glm::vec4(c[i], 0.0f, 1.0f));
}

glm::vec2 RectTransform::ScreenCenter() {
    SyncChain();
    glm::vec3 w = transform().TransformPoint(glm::vec3(Rect().Center(), 0.0f));
    return UiSystem::UiWorldToScreen(w);
}

glm::vec2 RectTransform::ScreenPointToLocal(glm::vec2 screenPoint) {
    SyncChain();
    glm::vec3 w = UiSystem::ScreenToUiWorld(screenPoint);
    return glm::vec2(transform().InverseTransformPoint(w));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) {
    return Rect().Contains(ScreenPointToLocal(screenPoint));
}

} // namespace engine
