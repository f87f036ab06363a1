#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

/// Shows or hides an optional part of a screen item; a part left unset in content is skipped.
inline void ShowObject(engine::GameObject* g, bool show) {
    if (g) g->SetActive(show);
}

/// A hidden button also stops taking taps, so a script or a stray press cannot reach it.
inline void ShowButton(engine::Button* b, bool show) {
    if (!b) return;
    b->gameObject().SetActive(show);
    b->interactable = show;
}
