/*
 * Lays out a canvas's object tree, turns it into a draw list and finds the graphics under a point.
 * UpdateLayout sets the scale and the root rectangle, then goes down the tree; it should run
 * before the other two, which read the resulting transforms. BuildDrawList and Raycast both go
 * through Walk, so drawing and hit testing share the same order, culling, group settings and
 * clipping.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {

// Accepts null, so a GetComponent result can be passed straight in.
bool Live(const Behaviour* b) {
    return b && b->Enabled();
}

// Rectangles are x, y, width, height. Disjoint ones give a size of zero, not a negative one:
// {0,0,10,10} with {20,0,5,5} gives {20,0,0,5}.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool InClip(const UiWalkState& s, glm::vec2 p) {
    return !s.clipped ||
           (p.x >= s.clip.x && p.y >= s.clip.y && p.x <= s.clip.x + s.clip.z && p.y <= s.clip.y + s.clip.w);
}

// Screen bounds of a rectangle, for scissor clipping.
glm::vec4 ScreenBounds(RectTransform& rt) {
    // A rotated rectangle yields its enclosing upright box, so all four corners are needed.
    glm::vec3 c[4];
    rt.GetWorldCorners(c);
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (auto& w : c) {
        glm::vec2 s = UiSystem::UiWorldToScreen(w);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Every enabled raycast filter on the object and its ancestors up to the canvas must agree.
bool FiltersAccept(GameObject& g, const GameObject& root, glm::vec2 p) {
    for (GameObject* o = &g; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (f && c->IsActiveAndEnabled() && !f->IsRaycastLocationValid(p)) return false;
        }
        // The check comes after the filters, so those on the canvas object itself also have a say.
        if (o == &root) break;
    }
    return true;
}

} // namespace

// A disabled canvas further up does not count, so this one acts as a root while its ancestors'
// canvases are off.
bool Canvas::IsRootCanvas() const {
    for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

RectTransform* Canvas::Rect() const {
    return GetComponent<RectTransform>();
}

void Canvas::Awake() {
    if (!Rect()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UiSystem::Of(GetWorld()).AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* s = GetWorld().GetSystem<UiSystem>()) s->RemoveCanvas(this);
}

void Canvas::UpdateLayout() {
    UiSystem& ui = UiSystem::Of(GetWorld());
    glm::vec2 screen = ui.ScreenSize();
    auto* scaler = GetComponent<CanvasScaler>();
    float scale = Live(scaler) ? scaler->ScaleFor(screen) : 1.0f;
    // A scaler factor of 2 at 150 percent gives 3, so a 1920-pixel-wide screen becomes 640 canvas
    // units. The lower limit below keeps the division by the scale finite.
    scale *= ui.UiScalePercent() / 100.0f;
    scaleFactor_ = std::max(scale, 1e-4f);

    RectTransform* rt = Rect();
    if (!rt) return;
    // The root spans the screen; UI world space is screen pixels with y up.
    rt->SetDrivenSize(screen / scaleFactor_);
    Transform& t = transform();
    glm::vec2 pivot = rt->Pivot();
    t.SetRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : glm::vec3(1.0f);
    // Cancels the parent's scale so that one canvas unit covers scaleFactor_ pixels: factor 3
    // under a parent scaled by 2 needs a local scale of 1.5.
    glm::vec3 want(scaleFactor_ / parentScale.x, scaleFactor_ / parentScale.y, 1.0f / parentScale.z);
    if (t.LocalScale() != want) t.SetLocalScale(want);
    // Placing the pivot at its share of the screen puts the lower-left corner at the origin: pivot
    // 0.5 on 1920x1080 gives (960, 540).
    glm::vec3 pos(screen * pivot, 0.0f);
    if (t.Position() != pos) t.SetPosition(pos);
    LayoutFrom(gameObject());
}

// Works from parent to child, since a child's rectangle depends on its parent's. The fitter goes
// before the group so that children are arranged within the fitted size.
void Canvas::LayoutFrom(GameObject& g) {
    if (!g.ActiveSelf()) return;
    if (auto* rt = g.GetComponent<RectTransform>()) rt->Sync();
    if (auto* fitter = g.GetComponent<ContentSizeFitter>(); Live(fitter)) fitter->Fit();
    if (auto* group = g.GetComponent<LayoutGroup>(); Live(group)) group->Arrange();
    for (auto& child : g.Children())
        LayoutFrom(*child);
}

void Canvas::Walk(const std::function<void(GameObject&, const UiWalkState&)>& visit) {
    WalkFrom(gameObject(), UiWalkState{}, visit);
}

// The state is passed by value, so changes made for one subtree never reach its siblings.
void Canvas::WalkFrom(GameObject& g, UiWalkState state,
                      const std::function<void(GameObject&, const UiWalkState&)>& visit) {
    if (!g.ActiveSelf()) return;
    auto* rt = g.GetComponent<RectTransform>();
    // Culling drops the whole subtree, not just this object.
    if (rt && rt->Culled()) return;
    if (auto* group = g.GetComponent<CanvasGroup>(); Live(group)) {
        // Replaces the inherited alpha and flags but leaves clipping alone, so a mask above still
        // applies. Otherwise alphas multiply: 0.5 inside 0.5 gives 0.25.
        if (group->ignoreParentGroups) {
            state.alpha = group->alpha;
            state.blocksRaycasts = group->blocksRaycasts;
            state.interactable = group->interactable;
        } else {
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            state.interactable = state.interactable && group->interactable;
        }
    }
    // Visited before its own mask is added, so a RectMask clips its descendants but not its own
    // graphic.
    visit(g, state);
    if (auto* mask = g.GetComponent<RectMask>(); Live(mask) && rt) {
        glm::vec4 bounds = ScreenBounds(*rt);
        state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
    for (auto& child : g.Children())
        WalkFrom(*child, state, visit);
}

void Canvas::BuildDrawList() {
    list_.Clear();
    UiMesh mesh;
    const float screenH = UiSystem::Of(GetWorld()).ScreenSize().y;
    Walk([&](GameObject& g, const UiWalkState& state) {
        auto* graphic = g.GetComponent<Graphic>();
        if (!Live(graphic) || state.alpha <= 0.0f) return;
        // Leaves out only the mask's own graphic; the walk still goes on to its children.
        if (auto* mask = g.GetComponent<Mask>(); Live(mask) && !mask->showMaskGraphic) return;
        mesh.Clear();
        graphic->Populate(mesh);
        // Modifiers run in component order, each working on the mesh the previous one left.
        for (auto& c : g.Components())
            if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && c->IsEnabledSelf()) m->ModifyMesh(mesh);
        if (mesh.quads.empty()) return;
        glm::mat4 m = g.transform().LocalToWorldMatrix();
        glm::vec4 tint = graphic->tint.ToVec4();
        for (const UiQuad& q : mesh.quads) {
            glm::vec4 color = q.color.ToVec4() * tint;
            color.a *= state.alpha;
            if (color.a <= 0.0f) continue;
            glm::vec2 corners[4];
            glm::vec2 lo(1e30f), hi(-1e30f);
            for (int i = 0; i < 4; ++i) {
                glm::vec4 w = m * glm::vec4(q.pos[i], 0.0f, 1.0f);
                // Flips y from up to down: world y 1000 on a 1080-pixel-high screen becomes 80.
                corners[i] = {w.x, screenH - w.y};
                lo = glm::min(lo, corners[i]);
                hi = glm::max(hi, corners[i]);
            }
            if (state.clipped && (hi.x <= state.clip.x || hi.y <= state.clip.y || lo.x >= state.clip.x + state.clip.z ||
                                  lo.y >= state.clip.y + state.clip.w))
                continue; // fully outside the mask
            // The negative size marks a quad without clipping.
            list_.AddQuad(corners, q.uv, color, mesh.texture, state.clipped ? state.clip : glm::vec4(0, 0, -1, -1));
        }
    });
}

void Canvas::Raycast(glm::vec2 screenPoint, std::vector<UiHit>& out) {
    // Collected apart from `out` so that only this canvas's hits are reversed; the walk meets the
    // top-most graphic last, and hits already in `out` keep their place in front.
    std::vector<UiHit> hits;
    GameObject& root = gameObject();
    Walk([&](GameObject& g, const UiWalkState& state) {
        auto* graphic = g.GetComponent<Graphic>();
        // Group alpha and `interactable` are not tested here, so a faded-out or non-interactable
        // group still takes hits unless blocksRaycasts is off.
        if (!Live(graphic) || !graphic->raycastTarget || !state.blocksRaycasts) return;
        if (!InClip(state, screenPoint) || !graphic->IsHitAt(screenPoint)) return;
        if (!FiltersAccept(g, root, screenPoint)) return;
        hits.push_back({graphic, this});
    });
    out.insert(out.end(), hits.rbegin(), hits.rend());
}

} // namespace engine
