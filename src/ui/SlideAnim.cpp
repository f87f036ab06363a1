/*
 * Moves a panel between its rest position and a point off screen. Awake records the rest position,
 * Open slides towards it and Close slides away from it, both through Slide. One tween is held at a
 * time, so a new slide replaces the one before.
 */
#include "src/ui/SlideAnim.h"

#include "engine/render/Screen.h"
#include "src/ui/AnimHelper.h"

engine::RectTransform* SlideAnim::Root() const {
    return rootMotion ? rootMotion.Get() : const_cast<SlideAnim*>(this)->GetComponent<engine::RectTransform>();
}

void SlideAnim::Awake() {
    if (engine::RectTransform* r = Root()) rest_ = r->AnchoredPosition();
}

glm::vec2 SlideAnim::Offset(SlideAnimDirection direction) const {
    // With a 1080x1920 screen and a 1200x2000 topmost rectangle, Left gives (-1200, 0) and Up
    // gives (0, 2000).
    glm::vec2 size(engine::Screen::Size());
    // On a scaled canvas one unit is not one pixel; the canvas may be the larger of the two.
    for (engine::RectTransform* r = Root(); r; r = r->ParentRect())
        if (!r->ParentRect()) size = glm::max(size, r->Size());
    switch (direction) {
    case SlideAnimDirection::Left:
        return {-size.x, 0.0f};
    case SlideAnimDirection::Right:
        return {size.x, 0.0f};
    case SlideAnimDirection::Up:
        return {0.0f, size.y};
    case SlideAnimDirection::Down:
        return {0.0f, -size.y};
    }
    return {0.0f, 0.0f};
}

void SlideAnim::Slide(glm::vec2 from, glm::vec2 to, engine::Ease ease, std::function<void()> finish) {
    running_.Kill();
    engine::RectTransform* r = Root();
    // With no rectangle there is nothing to move, but a caller waiting on `finish` is still told.
    if (!r) {
        if (finish) finish();
        return;
    }
    r->SetAnchoredPosition(from);
    // The tween's callbacks hold a Ref, so they check that the panel still exists before touching
    // it.
    engine::Ref<engine::RectTransform> rect(r);
    running_ = engine::Tween::To([rect] { return rect ? rect->AnchoredPosition() : glm::vec2(0.0f); },
                                 [rect](glm::vec2 p) {
                                     if (rect) rect->SetAnchoredPosition(p);
                                 },
                                 to, timeMove)
                   .SetEase(ease)
                   .SetTarget(&r->gameObject())
                   .SetUpdate(true)
                   .OnComplete(finish);
    if (!running_.IsActive()) {
        r->SetAnchoredPosition(to);
        if (finish) finish();
    }
}

void SlideAnim::Open(std::function<void()> finish) {
    Slide(rest_ + Offset(openDirection), rest_, openEase, std::move(finish));
}

// Starts from the rest position even if an opening slide is only half done, so the panel jumps
// there first.
void SlideAnim::Close(std::function<void()> finish) {
    Slide(rest_, rest_ + Offset(closeDirection), closeEase, std::move(finish));
}
