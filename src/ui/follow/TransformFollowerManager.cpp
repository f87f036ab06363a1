/*
 * Spawns pooled followers onto one overlay canvas and keeps them over their world targets.
 * Followers add themselves when spawned and remove themselves when recycled or destroyed. A late
 * frame hook runs PlaceAll, which calls Place on each active follower, and Place in turn asks
 * GetAnchorPos here for its canvas point.
 */
#include "src/ui/follow/TransformFollowerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "src/core/PoolObjects.h"
#include "src/ui/follow/TransformFollowerUI.h"

#include <algorithm>

using BrivoExtension::Common::PoolObjects;

TransformFollowerManager& TransformFollowerManager::Ensure(engine::World& world) {
    // An instance that belongs to another world is not reused; a new one is built for this world.
    if (TransformFollowerManager* m = Ins(); m && &m->GetWorld() == &world) return *m;
    engine::GameObject* g = world.CreateObject("World Followers");
    // Built while switched off, and switched on only after the parent and canvas references are
    // filled in.
    g->SetActive(false);
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    auto* canvas = g->AddComponent<engine::Canvas>();
    canvas->sortOrder = kSortOrder;
    auto* m = g->AddComponent<TransformFollowerManager>();
    m->worldFollowerParent.Reset(rt);
    m->mainCavas.Reset(canvas);
    g->SetActive(true);
    return *m;
}

void TransformFollowerManager::SetUp() {
    // References already set, by content or by Ensure, are kept; only unset ones are looked up on
    // this object.
    if (!mainCavas) mainCavas.Reset(GetComponent<engine::Canvas>());
    if (!worldFollowerParent) worldFollowerParent.Reset(GetComponent<engine::RectTransform>());
    hook_ = GetWorld().AddHook(engine::Stage::Late, kPlaceOrder, [this] { PlaceAll(); });
}

void TransformFollowerManager::OnDestroy() {
    // The frame hook goes first, so PlaceAll cannot be called on a manager that is being torn
    // down.
    hook_ = {};
    Singleton::OnDestroy();
}

TransformFollowerUI* TransformFollowerManager::SpawnControlPositionUI(TransformFollowerUI* prefab,
                                                                      engine::GameObject& followTarget) {
    if (!prefab) return nullptr;
    engine::Transform* under = worldFollowerParent ? &worldFollowerParent->transform() : &transform();
    TransformFollowerUI* f = nullptr;
    // Without a pool, or when the pool gives nothing, the caller gets null.
    if (PoolObjects* pool = PoolObjects::Ins()) f = pool->SpawnObject(prefab, under);
    if (!f) return nullptr;
    // ResetPos comes last because it places the follower at once, using the target and parent set
    // just before.
    f->SetFollowTarget(&followTarget).SetParent(worldFollowerParent.Get()).ResetTransform().ResetPos();
    return f;
}

std::optional<glm::vec2> TransformFollowerManager::GetAnchorPos(engine::RectTransform* parent,
                                                                const glm::vec3& position) const {
    engine::UiSystem& ui = engine::UiSystem::Of(const_cast<TransformFollowerManager*>(this)->GetWorld());
    const engine::WorldToScreenFn& project = ui.WorldToScreen();
    if (!project) return std::nullopt;
    const glm::vec3 screen = project(position);
    const glm::vec2 size = ui.ScreenSize();
    // A depth of zero or less means the point is not in front of the camera, where its x and y
    // would mislead.
    if (screen.z <= 0.0f) return std::nullopt;
    // The margin widens the screen here: with a width of 1080 and an offset of 50, x from -50 to
    // 1130 is accepted.
    if (screen.x < -boundOffset.x || screen.y < -boundOffset.y || screen.x > size.x + boundOffset.x ||
        screen.y > size.y + boundOffset.y)
        return std::nullopt;
    const glm::vec2 point(screen);
    // Without a parent the result stays in screen pixels.
    return parent ? parent->ScreenPointToLocal(point) : point;
}

std::optional<glm::vec3> TransformFollowerManager::GetWorldPos(engine::RectTransform* parent,
                                                               const glm::vec3& position) const {
    std::optional<glm::vec2> local = GetAnchorPos(parent, position);
    if (!local) return std::nullopt;
    const glm::vec3 origin = parent ? parent->transform().Position() : glm::vec3(0.0f);
    return glm::vec3(origin.x + local->x, origin.y + local->y, origin.z);
}

glm::vec2 TransformFollowerManager::Clamp(glm::vec2 anchorPosition) const {
    const engine::RectTransform* parent = worldFollowerParent.Get();
    if (!parent) return anchorPosition;
    const glm::vec2 half = parent->Size() * 0.5f;
    // Here the margin narrows the area: a 1000x600 parent with an offset of 50 allows x from -450
    // to 450 and y from -250 to 250. Limiting the bounds at zero keeps low from passing high when
    // the offset exceeds half the size, and the position then collapses to the centre.
    const glm::vec2 lo = glm::min(boundOffset - half, glm::vec2(0.0f));
    const glm::vec2 hi = glm::max(half - boundOffset, glm::vec2(0.0f));
    return glm::clamp(anchorPosition, lo, hi);
}

void TransformFollowerManager::Add(TransformFollowerUI& follower) {
    // A follower added twice is kept once, so it is placed only once a frame.
    for (auto& f : followers_)
        if (f.Get() == &follower) return;
    followers_.emplace_back(&follower);
}

void TransformFollowerManager::Remove(TransformFollowerUI& follower) {
    std::erase_if(followers_, [&](const engine::Ref<TransformFollowerUI>& f) { return f.Get() == &follower; });
}

void TransformFollowerManager::PlaceAll() {
    std::erase_if(followers_, [](const engine::Ref<TransformFollowerUI>& f) { return !f; });
    if (followers_.empty()) return;
    // The layout is brought up to date first, since placement converts screen points through the
    // canvas's rectangles.
    if (engine::Canvas* c = mainCavas.Get()) c->UpdateLayout();
    // Placing runs each kind's FollowUpdate, which may recycle or spawn followers and so change
    // the list. Looping over a copy keeps the iteration valid, and its Refs are checked again
    // before use.
    auto snapshot = followers_;
    for (auto& f : snapshot)
        if (TransformFollowerUI* follower = f.Get(); follower && follower->gameObject().ActiveInHierarchy())
            follower->Place();
}
