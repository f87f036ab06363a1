#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

/// Drags `content` inside `viewport` (put a RectMask on the viewport to clip it), keeps it in
/// bounds (springing back when elastic) and lets it glide after a flick. Runs on unscaled time.
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerDownHandler {
public:
    Ref<RectTransform> content;
    /// The visible area; this element's rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds to spring back when out of bounds.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per second.
    glm::vec2 velocity{0.0f};
    /// Raised with the normalized position whenever the content moved.
    Event<glm::vec2> onValueChanged;

    /// 0 = left/bottom edge shown, 1 = right/top edge shown, per axis.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    void StopMovement() { velocity = {0.0f, 0.0f}; }
    bool IsDragging() const { return dragging_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
    };
    RectTransform* View();
    Bounds ViewBounds();
    Bounds ContentBounds();
    /// How far the content must move (per axis) to be back in bounds after moving by `delta`.
    glm::vec2 Offset(glm::vec2 delta);
    glm::vec2 PointerInContentParent(glm::vec2 screen);
    void SetContentPosition(glm::vec2 p);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
};

} // namespace engine
