/*
 * Runs one world's UI each frame. Of() creates the system on first use and hooks two late steps:
 * PlaceAnchors() at 100, then BuildAndSubmit() at 200, which lays out each root canvas, builds its
 * draw list and queues it for rendering. Canvases and anchors are held by Ref, and each step first
 * prunes the dead ones from its own list.
 */
#include "engine/ui/UiSystem.h"

#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WorldAnchor.h"

#include <algorithm>

namespace engine {

UiSystem& UiSystem::Of(World& world) {
    if (auto* s = world.GetSystem<UiSystem>()) return *s;
    auto& s = world.AddSystem<UiSystem>();
    s.world_ = &world;
    s.anchorHook_ = world.AddHook(Stage::Late, 100, [&s] { s.PlaceAnchors(); });
    s.buildHook_ = world.AddHook(Stage::Late, 200, [&s] { s.BuildAndSubmit(); });
    return s;
}

UiSystem* UiSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::SetUiScalePercent(float percent) {
    uiScalePercent_ = std::clamp(percent, 75.0f, 200.0f);
}

glm::vec3 UiSystem::ProjectWithMatrix(const glm::mat4& viewProjection, glm::vec2 screenSize, const glm::vec3& world) {
    glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // The division would mirror points behind the camera onto the screen, so they get x and y of 0
    // and keep w as the depth.
    if (clip.w <= 1e-6f) return {0.0f, 0.0f, clip.w};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // On a 720 by 1280 screen, ndc (0, 1) gives x 360 and y 0, the middle of the top edge.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, clip.w};
}

glm::vec3 UiSystem::ScreenToUiWorld(glm::vec2 screen) {
    UiSystem* s = Current();
    float h = s ? s->screenSize_.y : 0.0f;
    return {screen.x, h - screen.y, 0.0f};
}

glm::vec2 UiSystem::UiWorldToScreen(const glm::vec3& uiWorld) {
    UiSystem* s = Current();
    float h = s ? s->screenSize_.y : 0.0f;
    return {uiWorld.x, h - uiWorld.y};
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.Get(); c && c->IsRootCanvas()) out.push_back(c);
    // The sort must be stable so that canvases of equal sortOrder keep the order they were added
    // in.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UiSystem::UpdateLayout() {
    for (Canvas* c : RootCanvases())
        c->UpdateLayout();
}

void UiSystem::PlaceAnchors() {
    std::erase_if(anchors_, [](const Ref<WorldAnchor>& a) { return !a; });
    if (anchors_.empty()) return;
    UpdateLayout();
    // The loop walks a copy, so adding or removing an anchor during Place() can't invalidate the
    // iteration; the null check skips one that died meanwhile.
    auto snapshot = anchors_;
    for (auto& a : snapshot)
        if (WorldAnchor* w = a.Get()) w->Place();
}

void UiSystem::BuildAndSubmit() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    RenderQueue& queue = RenderQueue::Of(*world_);
    for (Canvas* c : RootCanvases()) {
        c->UpdateLayout();
        c->BuildDrawList();
        queue.Submit2D(&c->DrawList(), c->sortOrder);
    }
}

void UiSystem::AddCanvas(Canvas* c) {
    for (auto& r : canvases_)
        if (r == c) return;
    canvases_.emplace_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) {
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return r.Get() == c || !r; });
}

void UiSystem::AddAnchor(WorldAnchor* a) {
    for (auto& r : anchors_)
        if (r == a) return;
    anchors_.emplace_back(a);
}

void UiSystem::RemoveAnchor(WorldAnchor* a) {
    std::erase_if(anchors_, [a](const Ref<WorldAnchor>& r) { return r.Get() == a || !r; });
}

} // namespace engine
