/*
 * Fades an object by setting its starting alpha at once and then running one tween for each
 * graphic and shadow on it.
 */
#include "src/ui/AnimHelper.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"

void AnimHelper::FadeAll(engine::GameObject& obj, float originalAlpha, float targetAlpha, float time) {
    engine::Tween::KillTarget(&obj);
    Fade(obj, originalAlpha, targetAlpha, time);
    for (auto& child : obj.Children())
        Fade(*child, originalAlpha, targetAlpha, time);
}

void AnimHelper::Fade(engine::GameObject& obj, float originalAlpha, float targetAlpha, float time) {
    // This matches any part of the name, so "bg_non_fade_2" is skipped too. FadeAll still fades
    // the children of a skipped object.
    if (obj.Name().find("non_fade") != std::string::npos) return;
    // Texts and images are graphics; outlines derive from shadows.
    for (engine::Graphic* g : obj.GetComponents<engine::Graphic>()) {
        g->SetAlpha(originalAlpha);
        engine::Tween::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, targetAlpha, time)
            .SetEase(engine::Ease::Linear)
            .SetTarget(&obj);
    }
    // A shadow keeps its alpha in effectColor, apart from the graphic's, so it needs its own
    // tween.
    for (engine::Shadow* s : obj.GetComponents<engine::Shadow>()) {
        s->effectColor.a = originalAlpha;
        engine::Tween::To([s] { return s->effectColor.a; }, [s](float a) { s->effectColor.a = a; }, targetAlpha, time)
            .SetEase(engine::Ease::Linear)
            .SetTarget(&obj);
    }
}
