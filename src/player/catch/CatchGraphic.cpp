/*
 * Draws the catch ring, its filling band and the "+1" from a few numbers kept in the component.
 * Show and Hide tween alpha_, and Apply turns it into the visibility and colour of ring and band.
 * SetProgress and Pop set progress_, which ApplyFill turns into a band shape. Update does work
 * only during a pop, and when the pop ends it restores the ring's size and empties the band. Awake
 * has to run first, as it finds or creates the parts the others draw on.
 */
#include "src/player/catch/CatchGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Drawable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "src/art/BadgeArt.h"
#include "src/art/BuildingMeshes.h"

#include <algorithm>
#include <cmath>
#include <string>

void CatchGraphic::Awake() {
    if (!_mSR) _mSR.Reset(GetComponent<engine::Drawable>());
    if (engine::Drawable* ring = _mSR.Get()) {
        // Read before Apply first writes the ring's alpha; later the material holds the faded
        // value, not the authored one.
        ringAlpha_ = ring->material.color.a;
        // The band lies on the ring, so it follows the ring's pose and size.
        engine::GameObject& ringObject = ring->gameObject();
        // An existing child is reused, so a prepared band is not doubled.
        engine::GameObject* band = ringObject.FindChild("Fill");
        if (!band) {
            band = GetWorld().CreateObject("Fill");
            band->SetParent(&ringObject, false);
        }
        auto* r = band->GetComponent<engine::MeshRenderer>();
        if (!r) r = band->AddComponent<engine::MeshRenderer>();
        r->material = ring->material;
        r->material.color = {1.0f, 0.84f, 0.2f, 0.9f};
        fill_.Reset(r);
    }
    engine::GameObject* rise = gameObject().FindChild("Plus One");
    if (!rise) {
        rise = GetWorld().CreateObject("Plus One");
        rise->SetParent(&gameObject(), false);
    }
    game::BadgeArt::Dress(*rise, "badges/plus_one", 0.7f);
    plusOne_.Reset(rise->GetComponent<engine::SpriteRenderer>());
    if (auto* p = plusOne_.Get()) p->SetEnabled(false);
    alpha_ = 0.0f;
    Apply();
}

void CatchGraphic::Show() {
    FadeTo(graphicAlpha);
}
void CatchGraphic::Hide() {
    FadeTo(0.0f);
}

void CatchGraphic::SetProgress(float value) {
    // NaN would pass through clamp unchanged and reach the conversion to int in ApplyFill, so a
    // value that is not finite counts as 0.
    progress_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    ApplyFill();
}

void CatchGraphic::Pop() {
    popLeft_ = popTime;
    progress_ = 1.0f;
    ApplyFill();
}

void CatchGraphic::Update() {
    if (popLeft_ <= 0.0f) return;
    popLeft_ = std::max(0.0f, popLeft_ - engine::Time::DeltaTime());
    // t runs from 0 to 1 over the pop, and the swell takes the first half. With popTime 0.6 and
    // 0.45 left, t is 0.25 and the ring is at its widest, 1.25 times its size; from t 0.5 on it is
    // back at 1.
    const float t = popTime > 0.0f ? 1.0f - popLeft_ / popTime : 1.0f;
    // Swell quickly, settle back: a bump that is 1 at both ends.
    const float swell = 1.0f + 0.25f * std::sin(std::min(t * 2.0f, 1.0f) * 3.14159265f);
    if (engine::Drawable* ring = _mSR.Get()) {
        glm::vec3 s = ring->transform().LocalScale();
        // Zero means the resting size is not yet known, so the first frame of a pop takes it from
        // the ring. A Pop during a pop keeps the stored size; reading it again would take the
        // swollen one and let the ring grow.
        const float base = ringScale_ > 0.0f ? ringScale_ : s.x;
        ringScale_ = base;
        ring->transform().SetLocalScale({base * swell, s.y, base * swell});
    }
    if (engine::SpriteRenderer* p = plusOne_.Get()) {
        p->SetEnabled(popLeft_ > 0.0f);
        p->transform().SetLocalPosition({0.0f, 1.6f + 1.2f * t, 0.0f});
        p->material.color.a = 1.0f - t * t;
    }
    if (popLeft_ <= 0.0f) {
        if (engine::Drawable* ring = _mSR.Get()) {
            glm::vec3 s = ring->transform().LocalScale();
            ring->transform().SetLocalScale({ringScale_, s.y, ringScale_});
        }
        ringScale_ = 0.0f;
        progress_ = 0.0f;
        ApplyFill();
    }
}

void CatchGraphic::FadeTo(float target) {
    // Stops the running fade, so that two tweens never write alpha_ at once.
    currentTween.Kill();
    auto tween = engine::Tween::To([this] { return alpha_; },
                                   [this](float v) {
                                       alpha_ = v;
                                       Apply();
                                   },
                                   target, timeDo);
    // With no running tween nothing would move alpha_, so it jumps to the target.
    if (!tween.IsActive()) {
        alpha_ = target;
        Apply();
        return;
    }
    tween.SetTarget(this);
    currentTween = tween;
}

// With graphicAlpha 0.2 and alpha_ at 0.1 the share is 0.5: the ring shows half its authored alpha
// and the band 0.45.
void CatchGraphic::Apply() {
    // The art's own alpha at full show, scaled down through the fade.
    const float share = graphicAlpha > 0.0f ? std::clamp(alpha_ / graphicAlpha, 0.0f, 1.0f) : 0.0f;
    if (engine::Drawable* d = _mSR.Get()) {
        d->SetEnabled(alpha_ > 0.001f);
        d->material.color.a = ringAlpha_ * share;
    }
    if (engine::MeshRenderer* f = fill_.Get()) f->material.color.a = 0.9f * share;
    ApplyFill();
}

void CatchGraphic::ApplyFill() {
    engine::MeshRenderer* f = fill_.Get();
    if (!f) return;
    const int steps = alpha_ > 0.001f ? int(std::floor(progress_ * game::BuildingMeshes::kCatchRingFillSteps)) : 0;
    f->SetEnabled(steps > 0);
    // The shape is replaced only when the step changes, not on each call during a fade. A hidden
    // band keeps its last step, so showing the same step again needs no new shape.
    if (steps == fillSteps_ || steps <= 0) return;
    fillSteps_ = steps;
    engine::MeshShape shape;
    shape.shape = "Catch Ring Fill " + std::to_string(steps);
    f->SetShape(shape);
}
