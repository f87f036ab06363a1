/*
 * Moves the content by drag, glide or spring and reports its normalized position. A drag records
 * the pointer and content start points, and OnDrag places the content from those, so errors don't
 * add up over events. LateUpdate springs or glides while no drag runs, and during a drag estimates
 * the velocity that the glide starts from. Limits come from Offset, which compares content and
 * view bounds in the view's local space; positions are applied through SetContentPosition, which
 * honours locked axes and raises the event.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below viewSize: a stretch of 100 in a view of 400 gives
    // about 48.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of e^-x for a critically damped spring, which stays stable for long
    // frames.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True once the step has passed the target; snapping there and clearing the velocity prevents
    // oscillation.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() {
    RectTransform* v = View();
    if (!v) return {};
    UiRect r = v->Rect();
    return {r.min, r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    glm::vec3 corners[4];
    c->GetWorldCorners(corners);
    Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (auto& w : corners) {
        glm::vec2 p(v->transform().InverseTransformPoint(w));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view counts as view-sized around its pivot.
    Bounds view = ViewBounds();
    glm::vec2 size = b.max - b.min, center = (b.min + b.max) * 0.5f;
    glm::vec2 viewSize = view.max - view.min;
    for (int i = 0; i < 2; ++i) {
        float excess = viewSize[i] - size[i];
        if (excess > 0) {
            // Grows the box away from the pivot: content 100 high with pivot y 1 in a view of 400
            // shifts its centre down 150, so its top edge stays put.
            center[i] -= excess * (c->Pivot()[i] - 0.5f);
            size[i] = viewSize[i];
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

glm::vec2 ScrollRect::Offset(glm::vec2 delta) {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), b = ContentBounds();
    bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        float minOffset = view.min[i] - (b.min[i] + delta[i]);
        float maxOffset = view.max[i] - (b.max[i] + delta[i]);
        // Negative when the content's min edge lies inside the view. View 0 to 400 and content 30
        // to 830 give -30; the tolerance absorbs rounding noise.
        if (minOffset < -0.001f)
            offset[i] = minOffset;
        else if (maxOffset > 0.001f)
            offset[i] = maxOffset;
    }
    return offset;
}

glm::vec2 ScrollRect::PointerInContentParent(glm::vec2 screen) {
    // Measured in the parent's space because the content's own space moves with the drag.
    RectTransform* c = content.Get();
    RectTransform* parent = c ? c->ParentRect() : nullptr;
    return parent ? parent->ScreenPointToLocal(screen) : glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    glm::vec2 old = c->AnchoredPosition();
    if (!horizontal) p.x = old.x;
    if (!vertical) p.y = old.y;
    if (p == old) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnPointerDown(PointerEventData&) {
    velocity = {0.0f, 0.0f};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    dragging_ = true;
    // Starts from the press position, so movement made before the drag began counts too.
    pointerStart_ = PointerInContentParent(e.pressPosition);
    contentStart_ = c->AnchoredPosition();
    velocity = {0.0f, 0.0f};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    glm::vec2 target = contentStart_ + (PointerInContentParent(e.position) - pointerStart_);
    glm::vec2 offset = Offset(target - c->AnchoredPosition());
    target += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        glm::vec2 viewSize = view.max - view.min;
        // target now sits at the edge; this adds back a damped overshoot, about 48 of 100 pulled
        // in a view of 400.
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0) target[i] -= RubberDelta(offset[i], viewSize[i]);
    }
    SetContentPosition(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    // Keeps the first drag frame after re-enabling from measuring velocity against a stale
    // position.
    hasPrevious_ = false;
    velocity = {0.0f, 0.0f};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    glm::vec2 pos = c->AnchoredPosition();
    if (!dragging_ && dt > 0) {
        glm::vec2 offset = Offset({0, 0});
        glm::vec2 next = pos;
        for (int i = 0; i < 2; ++i) {
            if (movementType == MovementType::Elastic && offset[i] != 0) {
                float v = velocity[i];
                next[i] = SmoothDamp(pos[i], pos[i] + offset[i], v, elasticity, dt);
                velocity[i] = std::abs(v) < 1 ? 0 : v;
            } else if (inertia) {
                // Raising to dt makes the decay independent of frame rate: two half-length frames
                // multiply to the same factor as one.
                velocity[i] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[i]) < 1) velocity[i] = 0;
                next[i] += velocity[i] * dt;
            } else {
                velocity[i] = 0;
            }
        }
        if (movementType == MovementType::Clamped) next += Offset(next - pos);
        SetContentPosition(next);
        pos = c->AnchoredPosition();
    }
    if (dragging_ && inertia && hasPrevious_ && dt > 0) {
        glm::vec2 v = (pos - previousPosition_) / dt;
        // Smooths the drag speed: a 0.02 s frame takes 20% of the new value; frames of 0.1 s or
        // longer take it whole.
        velocity = glm::mix(velocity, v, std::min(1.0f, dt * 10));
    }
    previousPosition_ = pos;
    hasPrevious_ = true;
}

glm::vec2 ScrollRect::NormalizedPosition() {
    Bounds view = ViewBounds(), b = ContentBounds();
    glm::vec2 out(0.0f);
    for (int i = 0; i < 2; ++i) {
        float hidden = (b.max[i] - b.min[i]) - (view.max[i] - view.min[i]);
        out[i] = hidden <= 0 ? (view.min[i] > b.min[i] ? 1.0f : 0.0f) : (view.min[i] - b.min[i]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Bounds view = ViewBounds(), b = ContentBounds();
    glm::vec2 p = c->AnchoredPosition();
    for (int i = 0; i < 2; ++i) {
        float hidden = (b.max[i] - b.min[i]) - (view.max[i] - view.min[i]);
        // With 1000 of content in a view from -200 to 200, 0.5 puts the content's min edge at -200
        // - 300 = -500.
        float wantMin = view.min[i] - position[i] * std::max(hidden, 0.0f);
        p[i] += wantMin - b.min[i];
    }
    SetContentPosition(p);
    velocity = {0.0f, 0.0f};
}

} // namespace engine
