/*
 * Plays a looping hand hint and ends it on the first real joystick movement, or when the linked
 * tutorial completes by another route. Awake finds the tutorial, Start subscribes to both events,
 * and Update advances elapsed_, from which HandAt works out the position afresh each time. Both
 * endings drop the move subscription and switch the object off.
 */
#include "src/tutorial/MovingTutorial.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/tutorial/Tutorial.h"

#include <cmath>

namespace {

// An object with a RectTransform yields its anchored position with z at zero, other objects their
// local position. PlaceLocal makes the same choice when writing.
glm::vec3 LocalOf(const engine::GameObject& g) {
    if (const auto* rect = g.GetComponent<engine::RectTransform>()) return glm::vec3(rect->AnchoredPosition(), 0.0f);
    return g.transform().LocalPosition();
}

void PlaceLocal(engine::GameObject& g, const glm::vec3& p) {
    if (auto* rect = g.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(glm::vec2(p));
    else
        g.transform().SetLocalPosition(p);
}

} // namespace

std::vector<glm::vec3> MovingTutorial::Points() const {
    std::vector<glm::vec3> result;
    for (const auto& p : paths)
        if (const engine::GameObject* g = p.Get()) result.push_back(LocalOf(*g));
    return result;
}

glm::vec3 MovingTutorial::HandAt(float t) const {
    const std::vector<glm::vec3> pts = Points();
    if (pts.empty()) return glm::vec3(0.0f);
    if (pts.size() == 1 || time_ <= 0.0f) return pts.front();
    float total = 0.0f;
    for (std::size_t i = 1; i < pts.size(); ++i)
        total += glm::distance(pts[i - 1], pts[i]);
    if (total <= 0.0f) return pts.front();
    // Constant speed: the distance along the path grows evenly over one loop.
    float along = std::fmod(t, time_) / time_ * total;
    // Each segment passed is taken off the distance. With segments 100 and 300 long, a 2 second
    // loop and t = 1, along starts at 200, drops to 100 after the first segment and lands a third
    // of the way through the second.
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const float len = glm::distance(pts[i - 1], pts[i]);
        // The length check skips repeated points, which would otherwise divide zero by zero.
        if (along <= len && len > 0.0f) return glm::mix(pts[i - 1], pts[i], along / len);
        along -= len;
    }
    // Reached when rounding leaves a tiny distance over after the last segment.
    return pts.back();
}

void MovingTutorial::DoAnim() {
    if (engine::GameObject* h = hand.Get()) PlaceLocal(*h, HandAt(elapsed_));
}

void MovingTutorial::Awake() {
    if (!tutorial) tutorial.Reset(gameObject().GetComponent<Tutorial>());
}

void MovingTutorial::Start() {
    if (Tutorial* t = tutorial.Get(); t && t->IsCompleted()) {
        gameObject().SetActive(false);
        return;
    }
    moveSubscription_ = ControlPositionJoyStick::OnChangeMoveInput.Subscribe([this](glm::vec2 v) { OnMove(v); });
    // Completed some other way (the tutorials skipped): the hint goes too.
    if (Tutorial* t = tutorial.Get())
        completeSubscription_ = t->OnComplete.Subscribe([this] {
            moveSubscription_ = {};
            gameObject().SetActive(false);
        });
    elapsed_ = 0.0f;
    DoAnim();
}

void MovingTutorial::Update() {
    elapsed_ += engine::Time::DeltaTime();
    DoAnim();
}

void MovingTutorial::OnDestroy() {
    moveSubscription_ = {};
    completeSubscription_ = {};
}

void MovingTutorial::OnMove(glm::vec2 input) {
    // One axis above the threshold is enough; an input of exactly 0.01 on both is still ignored.
    if (std::abs(input.x) <= kMoveThreshold && std::abs(input.y) <= kMoveThreshold) return;
    moveSubscription_ = {};
    if (Tutorial* t = tutorial.Get()) t->Complete();
    gameObject().SetActive(false);
}
