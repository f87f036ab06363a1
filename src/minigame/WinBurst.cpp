/*
 * Throws the object's children outward in a ring and hides them again. Awake switches them off;
 * Play draws a random angle, reach and spin for each, then one tween per child drives position,
 * scale, rotation and alpha from a single eased progress value.
 */
#include "src/minigame/WinBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

void WinBurst::Awake() {
    for (auto& child : gameObject().Children())
        child->SetActive(false);
}

void WinBurst::Play() {
    const auto& children = gameObject().Children();
    const float n = static_cast<float>(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::GameObject* g = children[i].get();
        auto* rect = g->GetComponent<engine::RectTransform>();
        // A child without a RectTransform stays hidden but still counts in n, which leaves a gap
        // in the ring.
        if (!rect) continue;
        // The jitter is at most 0.3 of a step: with 8 children a step is 45 degrees and the shift
        // up to 13.5, so neighbours stay at least 18 degrees apart.
        const float angle = glm::two_pi<float>() * (static_cast<float>(i) + engine::Random::Range(-0.3f, 0.3f)) / n;
        const glm::vec2 dir(std::cos(angle), std::sin(angle));
        const float reach = distance * engine::Random::Range(0.6f, 1.0f);
        const float spin = engine::Random::Range(-240.0f, 240.0f);
        g->SetActive(true);
        engine::Ref<engine::GameObject> piece(g);
        // Starting from a constant 0 puts each piece back in the middle on every Play.
        engine::Tween::To([] { return 0.0f; },
                          [piece, dir, reach, spin](float t) {
                              engine::GameObject* o = piece.Get();
                              if (!o) return;
                              if (auto* r = o->GetComponent<engine::RectTransform>()) {
                                  r->SetAnchoredPosition(dir * reach * t);
                                  // Scale starts at 0.3, peaks at 1.5 near t = 0.36 and is back at
                                  // 0.3 from about t = 0.71.
                                  const float s = 0.3f + 1.2f * std::sin(glm::pi<float>() * std::min(1.0f, t * 1.4f));
                                  r->transform().SetLocalScale(glm::vec3(std::max(s, 0.0f)));
                                  r->transform().SetLocalRotation(
                                      glm::angleAxis(glm::radians(spin * t), glm::vec3(0, 0, 1)));
                              }
                              if (auto* gr = o->GetComponent<engine::Graphic>()) gr->color.a = 1.0f - t * t;
                              if (t >= 1.0f) o->SetActive(false);
                          },
                          1.0f, duration)
            .SetTarget(g)
            .SetEase(engine::Ease::OutCubic);
    }
}
