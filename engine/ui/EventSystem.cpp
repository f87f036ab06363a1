/*
 * Keeps one track per pointer id and turns its changes into handler calls on the objects under it.
 * For each pointer Process runs Press, Move and Release in that order, so a touch that starts and
 * ends within one frame still makes a full click. Press picks the press, click and drag objects
 * and stores them in the track; Move and Release send to those stored objects, and Release hit
 * tests again only to confirm the click and refresh the hover state. Tap sends a synthetic track
 * through the same Press and Release.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {

// Synthetic taps use an id no device produces.
constexpr int kTapPointer = -100;

// Calls the first live handler of type T and stops there. Returning straight after the call also
// means the loop never steps on through a component list that the handler may have changed.
template <class T, class F> void Send(GameObject* target, F&& call) {
    if (!target) return;
    for (auto& c : target->Components())
        if (auto* h = dynamic_cast<T*>(c.get()); h && c->IsActiveAndEnabled()) {
            call(*h);
            return;
        }
}

bool IsSelfOrDescendant(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->Parent())
        if (g == ancestor) return true;
    return false;
}

} // namespace

EventSystem& EventSystem::Of(World& world) {
    if (auto* s = world.GetSystem<EventSystem>()) return *s;
    Input::Of(world);
    auto& s = world.AddSystem<EventSystem>();
    s.world_ = &world;
    s.hook_ = world.AddHook(Stage::Input, 0, [&s] { s.Process(); });
    return s;
}

EventSystem* EventSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<EventSystem>() : nullptr;
}

std::vector<UiHit> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<UiHit> hits;
    UiSystem& ui = UiSystem::Of(*world_);
    ui.UpdateLayout();
    auto canvases = ui.RootCanvases();
    // Goes through the canvases from last to first because callers take hits.front() as the
    // top-most graphic.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        (*it)->Raycast(screenPoint, hits);
    return hits;
}

bool EventSystem::IsPointOverUI(glm::vec2 screenPoint) {
    return !RaycastAll(screenPoint).empty();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    // A finger that pressed on the world and slid over a button reports false while held and until
    // the Process after its release, when the hover state takes over.
    for (auto& t : tracks_)
        if (t.id == pointerId) return t.down || t.justReleased ? t.pressOnUi : t.overUi;
    return false;
}

EventSystem::PointerTrack& EventSystem::Track(int id) {
    for (auto& t : tracks_)
        if (t.id == id) return t;
    tracks_.push_back({});
    tracks_.back().id = id;
    return tracks_.back();
}

PointerEventData EventSystem::Data(const PointerTrack& t, glm::vec2 position, glm::vec2 delta) const {
    PointerEventData e;
    e.pointerId = t.id;
    e.position = position;
    e.delta = delta;
    e.pressPosition = t.pressPosition;
    e.pointerPress = t.press.Get();
    e.dragging = t.dragging;
    return e;
}

void EventSystem::Process() {
    Input& input = Input::Of(*world_);
    // Cleared before any pointer is handled, so the flag set by Release lasts until the next
    // Process.
    for (auto& t : tracks_)
        t.justReleased = false;
    for (const PointerState& p : input.Pointers()) {
        PointerTrack& t = Track(p.id);
        if (p.pressedThisFrame) Press(t, p.position);
        // The release frame still counts as movement, so the last stretch of a drag is delivered
        // before Release ends it.
        if (t.down && (p.down || p.releasedThisFrame)) Move(t, p.position, p.delta);
        if (p.releasedThisFrame) Release(t, p.position);
        if (!p.down && !p.releasedThisFrame) t.overUi = IsPointOverUI(p.position);
    }
    // Fingers that left the device list are gone for good.
    std::erase_if(tracks_,
                  [&](const PointerTrack& t) { return !t.down && t.id != kTapPointer && !input.Pointer(t.id); });
}

void EventSystem::Press(PointerTrack& t, glm::vec2 position) {
    auto hits = RaycastAll(position);
    GameObject* hit = hits.empty() ? nullptr : &hits.front().graphic->gameObject();
    t.down = true;
    t.pressOnUi = t.overUi = hit != nullptr;
    t.dragging = false;
    t.pressPosition = position;
    t.click.Reset(FindHandler<IPointerClickHandler>(hit));
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    // Without a pointer-down handler the click object becomes the press object, so it still
    // receives OnPointerUp.
    t.press.Reset(down ? down : t.click.Get());
    t.drag.Reset(FindHandler<IDragHandler>(hit));
    t.eligibleForClick = true;
    PointerEventData e = Data(t, position, {0, 0});
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(PointerTrack& t, glm::vec2 position, glm::vec2 delta) {
    GameObject* drag = t.drag.Get();
    if (!drag) return;
    if (!t.dragging) {
        // With the default threshold of 10, a press at (100, 100) becomes a drag at (106, 108),
        // which is exactly 10 pixels away.
        if (glm::length(position - t.pressPosition) < dragThreshold) return;
        t.dragging = true;
        PointerEventData begin = Data(t, position, position - t.pressPosition);
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        // A drag handled by another object (a list under a button) cancels the press.
        if (t.press.Get() != drag) {
            // Built before the press is reset, so the event still names the object that loses it.
            PointerEventData up = Data(t, position, {0, 0});
            Send<IPointerUpHandler>(t.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            t.eligibleForClick = false;
            t.press.Reset();
        }
        // The first OnDrag covers the whole way from the press, so the distance spent reaching the
        // threshold is not lost: three moves of 4 pixels give one OnDrag of 12.
        delta = position - t.pressPosition;
    }
    if (delta == glm::vec2(0.0f)) return;
    PointerEventData e = Data(t, position, delta);
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerTrack& t, glm::vec2 position) {
    // Taken before the track is reset; up, click and end-drag handlers all see the same press
    // object and dragging flag.
    PointerEventData e = Data(t, position, {0, 0});
    Send<IPointerUpHandler>(t.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    auto hits = RaycastAll(position);
    GameObject* hit = hits.empty() ? nullptr : &hits.front().graphic->gameObject();
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // Compares handler objects, not graphics, so pressing a button's label and releasing on its
    // background still clicks.
    if (t.eligibleForClick && click && click == t.click.Get())
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (t.dragging) Send<IEndDragHandler>(t.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    t.down = false;
    t.justReleased = true;
    t.dragging = false;
    t.overUi = hit != nullptr;
    t.press.Reset();
    t.click.Reset();
    t.drag.Reset();
}

bool EventSystem::Tap(GameObject& target) {
    auto* rt = target.GetComponent<RectTransform>();
    if (!rt || !target.ActiveInHierarchy()) {
        Log::Warningf("tap: '{}' is not an active UI element", target.Path());
        return false;
    }
    // Brings rectangles up to date before the centre is read, or a just moved element would be
    // tapped at its old place.
    UiSystem::Of(*world_).UpdateLayout();
    glm::vec2 center = rt->ScreenCenter();
    auto hits = RaycastAll(center);
    GameObject* hit = hits.empty() ? nullptr : &hits.front().graphic->gameObject();
    GameObject* handler = FindHandler<IPointerClickHandler>(hit);
    // The second test accepts a hit outside the target's subtree if both lead to the same click
    // handler, such as a tapped label whose button background is hit.
    bool reached =
        hit && (IsSelfOrDescendant(hit, &target) || (handler && handler == FindHandler<IPointerClickHandler>(&target)));
    if (!reached && hit)
        Log::Warningf("tap: '{}' is covered by '{}' at ({}, {})", target.Path(), hit->Path(), center.x, center.y);
    else if (!reached)
        Log::Warningf("tap: '{}' is not hit at ({}, {})", target.Path(), center.x, center.y);
    // Runs even when the target was not reached, so whatever covers it receives the tap, as it
    // would from a finger.
    PointerTrack& t = Track(kTapPointer);
    Press(t, center);
    Release(t, center);
    return reached;
}

} // namespace engine
