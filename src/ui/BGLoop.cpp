/*
 * Runs one endless linear tween on the object's anchored position.
 */
#include "src/ui/BGLoop.h"

#include "engine/ui/RectTransform.h"

void BGLoop::Start() {
    engine::RectTransform* r = GetComponent<engine::RectTransform>();
    if (!r || timeMove <= 0.0f) return;
    engine::Ref<engine::RectTransform> rect(r);
    // The end point is absolute and the height is read once: a strip 1280 high ends at y -1280.
    // The Ref guards against the rectangle being destroyed mid-tween.
    running_ = engine::Tween::To([rect] { return rect ? rect->AnchoredPosition() : glm::vec2(0.0f); },
                                 [rect](glm::vec2 p) {
                                     if (rect) rect->SetAnchoredPosition(p);
                                 },
                                 glm::vec2(0.0f, -r->Size().y), timeMove)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1)
                   .SetTarget(&gameObject())
                   .SetUpdate(true);
}
