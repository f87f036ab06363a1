/*
 * Draws an image element into the UI mesh as one quad, a grid of nine or a partial fill.
 * Populate() looks the sprite up by name on each call and picks the shape by type: Sliced() needs
 * a sprite with a border, Filled() works with or without a sprite, and the rest ends as a single
 * quad, fitted to the sprite's aspect if asked. Rectangles have y up while texture rows run down,
 * so v is flipped where the two meet.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps a point in the rectangle to its texture coordinate, so a partial fill shows the matching
// part of the picture instead of squeezing all of it in. An axis of zero size maps to uv0 rather
// than dividing by zero.
struct UvMap {
    UiRect r;
    glm::vec2 uv0, uv1;
    glm::vec2 operator()(glm::vec2 p) const {
        glm::vec2 t{r.size.x > 0 ? (p.x - r.min.x) / r.size.x : 0.0f,
                    r.size.y > 0 ? (r.Max().y - p.y) / r.size.y : 0.0f};
        return uv0 + t * (uv1 - uv0);
    }
};

// Where a ray from the centre at `angle` leaves a rectangle of half-size `half`.
glm::vec2 EdgePoint(glm::vec2 half, float angle) {
    glm::vec2 d{std::cos(angle), std::sin(angle)};
    // The ray leaves through whichever side it meets first; 1e30 rules out a side it runs parallel
    // to. Half size (2, 1) at angle 0 gives (2, 0).
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return d * std::min(tx, ty);
}

} // namespace

void UiImage::SetSpriteName(std::string name) {
    spriteName_ = std::move(name);
    warned_ = false;
}

const Sprite* UiImage::GetSprite() const {
    if (spriteName_.empty()) return nullptr;
    const Sprite* s = SpriteStore::Instance().Find(spriteName_);
    if (!s && !warned_) {
        warned_ = true;
        Log::Warningf("Image '{}': no sprite named '{}'", gameObject().Path(), spriteName_);
    }
    return s;
}

void UiImage::SetNativeSize() {
    const Sprite* s = GetSprite();
    RectTransform* rt = Rect();
    if (!s || !rt) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s->size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s->size.y);
}

glm::vec2 UiImage::PreferredSize() {
    const Sprite* s = GetSprite();
    return s ? s->size : glm::vec2(-1.0f);
}

void UiImage::Populate(UiMesh& mesh) {
    RectTransform* rt = Rect();
    if (!rt) return;
    const Sprite* s = GetSprite();
    UiRect r = rt->Rect();
    glm::vec2 uv0 = s ? s->uv0 : glm::vec2(0.0f), uv1 = s ? s->uv1 : glm::vec2(1.0f);
    mesh.texture = s ? s->texture : TextureId{};
    if (type == ImageType::Sliced && s && s->border != glm::vec4(0.0f)) return Sliced(mesh, *s, r);
    if (type == ImageType::Filled) return Filled(mesh, uv0, uv1, r);
    if (preserveAspect && s && s->size.x > 0 && s->size.y > 0 && r.size.x > 0 && r.size.y > 0) {
        float aspect = s->size.x / s->size.y;
        // A 200 by 100 rectangle is wider than a square sprite, so height is the limit and fit is
        // 100 by 100; the pivot then shares out the spare 100 of width.
        glm::vec2 fit = r.size.x / r.size.y > aspect ? glm::vec2(r.size.y * aspect, r.size.y)
                                                     : glm::vec2(r.size.x, r.size.x / aspect);
        r.min += (r.size - fit) * rt->Pivot();
        r.size = fit;
    }
    mesh.AddRect(r.min, r.Max(), uv0, uv1, color);
}

void UiImage::Sliced(UiMesh& mesh, const Sprite& s, UiRect r) {
    // Borders shrink together when the rectangle is smaller than they are.
    glm::vec4 b = s.border; // left, bottom, right, top
    // Borders of 30 and 30 in a width of 40 scale by 40/60 to 20 each, which leaves the middle
    // column no width. The test for > 0 keeps a zero border sum out of the division.
    float sx = b.x + b.z > r.size.x && b.x + b.z > 0 ? r.size.x / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > r.size.y && b.y + b.w > 0 ? r.size.y / (b.y + b.w) : 1.0f;
    float xs[4] = {r.min.x, r.min.x + b.x * sx, r.Max().x - b.z * sx, r.Max().x};
    float ys[4] = {r.Max().y, r.Max().y - b.w * sy, r.min.y + b.y * sy, r.min.y}; // top to bottom
    glm::vec2 span = s.uv1 - s.uv0;
    // The texture cuts use the unscaled borders, so a shrunken corner still shows its whole
    // picture, only smaller.
    float us[4] = {s.uv0.x, s.uv0.x + span.x * b.x / s.size.x, s.uv1.x - span.x * b.z / s.size.x, s.uv1.x};
    float vs[4] = {s.uv0.y, s.uv0.y + span.y * b.w / s.size.y, s.uv1.y - span.y * b.y / s.size.y, s.uv1.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || ys[row] - ys[row + 1] <= 0) continue;
            mesh.AddRect({xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]},
                         color);
        }
}

void UiImage::Filled(UiMesh& mesh, glm::vec2 uv0, glm::vec2 uv1, UiRect r) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    UvMap uv{r, uv0, uv1};
    if (fillMethod != FillMethod::Radial360) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 lo = r.min, hi = r.Max();
        if (fillOrigin == 0)
            hi[axis] = lo[axis] + r.size[axis] * amount;
        else
            lo[axis] = hi[axis] - r.size[axis] * amount;
        mesh.AddRect(lo, hi, uv({lo.x, hi.y}), uv({hi.x, lo.y}), color);
        return;
    }
    static constexpr float kStart[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = 2 * kPi * amount;
    glm::vec2 half = r.size * 0.5f, c = r.Center();
    std::vector<float> steps{0.0f};
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y), glm::vec2(-half.x, -half.y),
                             glm::vec2(half.x, -half.y)}) {
        float a = std::atan2(corner.y, corner.x);
        // Measures the corner's angle along the fill direction; 4 * kPi keeps the fmod input
        // positive. Corners inside the sweep become steps so that no triangle cuts across them: a
        // square half filled clockwise from the bottom gets steps at pi/4 (bottom-left) and 3pi/4
        // (top-left).
        float along = std::fmod((a - start) * dir + 4 * kPi, 2 * kPi);
        if (along > 0 && along < sweep) steps.push_back(along);
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        glm::vec2 p[3] = {c, c + EdgePoint(half, start + dir * steps[i]),
                          c + EdgePoint(half, start + dir * steps[i + 1])};
        glm::vec2 t[3] = {uv(p[0]), uv(p[1]), uv(p[2])};
        mesh.AddTriangle(p, t, color);
    }
}

} // namespace engine
