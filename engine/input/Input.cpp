/*
 * Buffers fed input and turns it into per-frame state with pressed and released edges. Keys wait
 * in a pending flag and pointer changes in a queue until BeginFrame, run by the hook that Of
 * installs, moves both into what the getters read. Scripted drags feed the same queue as finger 0,
 * so they must advance before BeginFrame. The two sticks skip this buffering and read back as last
 * set.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

Input& Input::Of(World& world) {
    if (auto* i = world.GetSystem<Input>()) return *i;
    auto& in = world.AddSystem<Input>();
    // The callback holds references to the input and its world; hook_ unregisters it when the
    // input is destroyed.
    in.hook_ = world.AddHook(Stage::Input, -1000, [&in, &world] {
        // The drag's move has to be queued before BeginFrame drains the queue, or scripted motion
        // would show up one frame late.
        in.AdvanceScript(world.Clock().unscaledDeltaTime);
        in.BeginFrame();
    });
    return in;
}

Input* Input::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<Input>() : nullptr;
}

// Creates a released entry for an unknown key, so the feeding calls use it while the getters go
// through FindKey and leave the map as it is.
Input::KeyState* Input::Key(std::string_view key) {
    return &keys_[std::string(key)];
}

const Input::KeyState* Input::FindKey(std::string_view key) const {
    auto it = keys_.find(std::string(key));
    return it == keys_.end() ? nullptr : &it->second;
}

float Input::GetAxis(std::string_view name) const {
    auto held = [this](std::string_view k) { return GetKey(k) ? 1.0f : 0.0f; };
    float kb = 0.0f;
    float stick = 0.0f;
    if (name == "Horizontal") {
        // Opposite keys cancel to 0, which lets the stick decide; "right" and "d" together give 2,
        // clamped to 1 below.
        kb = held("right") + held("d") - held("left") - held("a");
        stick = controllerStick_.x;
    } else if (name == "Vertical") {
        kb = held("up") + held("w") - held("down") - held("s");
        stick = controllerStick_.y;
    }
    if (kb != 0.0f) return std::clamp(kb, -1.0f, 1.0f);
    return std::abs(stick) > 0.15f ? std::clamp(stick, -1.0f, 1.0f) : 0.0f;
}

bool Input::GetKey(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->down;
}
bool Input::GetKeyDown(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->pressed;
}
bool Input::GetKeyUp(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->released;
}

const PointerState* Input::Pointer(int id) const {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::SetKey(std::string_view key, bool down) {
    Key(key)->pendingDown = down;
}

void Input::TapKey(std::string_view key) {
    // BeginFrame clears tap and pendingDown after it has marked the key down, so the following
    // BeginFrame reports the release.
    KeyState* k = Key(key);
    k->pendingDown = true;
    k->tap = true;
}

void Input::PointerDown(int id, glm::vec2 position) {
    pending_.push_back({PointerEvent::Down, id, position});
}
void Input::PointerMove(int id, glm::vec2 position) {
    pending_.push_back({PointerEvent::Move, id, position});
}
void Input::PointerUp(int id, glm::vec2 position) {
    pending_.push_back({PointerEvent::Up, id, position});
}

void Input::ApplyPointer(const PendingPointer& e) {
    PointerState* p = nullptr;
    for (auto& x : pointers_)
        if (x.id == e.id) p = &x;
    if (!p) {
        pointers_.push_back({e.id, e.position, {0, 0}, false, false, false});
        p = &pointers_.back();
    }
    // Deltas add up over the frame's events: moves from 10 to 14 to 20 give 10. A pointer just
    // created starts at the event position, so its first delta is 0.
    p->delta += e.position - p->position;
    p->position = e.position;
    // A down and an up in one frame set both edges; an up for a pointer that is not down only
    // moves it.
    if (e.kind == PointerEvent::Down) {
        p->down = true;
        p->pressedThisFrame = true;
    } else if (e.kind == PointerEvent::Up && p->down) {
        p->down = false;
        p->releasedThisFrame = true;
    }
}

void Input::ReleaseAll() {
    for (auto& [name, k] : keys_)
        k.pendingDown = false;
    for (auto& p : pointers_)
        if (p.down) pending_.push_back({PointerEvent::Up, p.id, p.position});
    // A press fed this frame but not applied yet must not stay stuck either.
    std::vector<PendingPointer> unreleased;
    // The extra ups go to a separate list because appending to pending_ while looping over it
    // would invalidate the iteration. A surplus up does no harm, as ApplyPointer makes no edge
    // from it.
    for (auto& e : pending_)
        if (e.kind == PointerEvent::Down) unreleased.push_back({PointerEvent::Up, e.id, e.position});
    pending_.insert(pending_.end(), unreleased.begin(), unreleased.end());
    controllerStick_ = {0, 0};
    virtualStick_ = {0, 0};
    drag_.active = false;
}

glm::vec2 Input::RadialDeadzone(glm::vec2 raw, float deadzone) {
    float len = glm::length(raw);
    // Also keeps the divisions below from dividing by zero. With a dead zone of 0.2, a length of
    // 0.6 becomes 0.4 / 0.8 = 0.5.
    if (len <= deadzone || deadzone >= 1.0f) return {0.0f, 0.0f};
    float scaled = std::min((len - deadzone) / (1.0f - deadzone), 1.0f);
    return raw / len * scaled;
}

void Input::ScriptDown(glm::vec2 position) {
    PointerDown(0, position);
}
void Input::ScriptUp(glm::vec2 position) {
    PointerUp(0, position);
}

void Input::ScriptDrag(glm::vec2 from, glm::vec2 to, float seconds) {
    if (drag_.active) PointerUp(0, drag_.to); // a new drag ends the old one where it was headed
    PointerDown(0, from);
    drag_ = {true, from, to, std::max(seconds, 0.0f), 0.0f};
    // Without a duration the down, move and up are all queued at once and land in the same
    // BeginFrame.
    if (drag_.duration == 0.0f) AdvanceScript(0.0f);
}

void Input::AdvanceScript(float realDelta) {
    if (!drag_.active) return;
    drag_.elapsed += realDelta;
    // A drag from 0 to 100 over 0.5 s stands at t = 0.2, so at 20, after 0.1 s.
    float t = drag_.duration > 0.0f ? std::min(drag_.elapsed / drag_.duration, 1.0f) : 1.0f;
    glm::vec2 p = drag_.from + (drag_.to - drag_.from) * t;
    if (realDelta > 0.0f || t >= 1.0f) PointerMove(0, p);
    if (t >= 1.0f) {
        PointerUp(0, drag_.to);
        drag_.active = false;
    }
}

void Input::BeginFrame() {
    for (auto& [name, k] : keys_) {
        bool was = k.down;
        k.down = k.pendingDown;
        k.pressed = k.down && !was;
        k.released = !k.down && was;
        if (k.tap) {
            // Held for this one frame, released at the next.
            k.tap = false;
            k.pendingDown = false;
        }
    }
    // Pointer edges last one frame; fingers that lifted leave the list (the mouse stays).
    std::erase_if(pointers_, [](const PointerState& p) { return !p.down && p.releasedThisFrame && p.id != 0; });
    // Old edges and deltas go before the new events are applied, so what remains after the loop
    // below belongs to this frame.
    for (auto& p : pointers_) {
        p.pressedThisFrame = false;
        p.releasedThisFrame = false;
        p.delta = {0, 0};
    }
    auto events = std::move(pending_);
    // A moved-from vector has unspecified content, so it is emptied explicitly.
    pending_.clear();
    for (auto& e : events)
        ApplyPointer(e);
}

} // namespace engine
