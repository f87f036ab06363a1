/*
 * Gives UI tests a world, its UI, event and input systems, and a canvas to build on. Derived
 * fixtures call this SetUp before their own, since Element needs the canvas. Elements and touches
 * take effect when the world steps, so a test acts, steps and then checks.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {

/// A world with one scaled canvas and helpers to place elements and press pointers.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui = &UiSystem::Of(w.world());
        events = &EventSystem::Of(w.world());
        input = &Input::Of(w.world());
        canvasObject = w->CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
    }

    RectTransform* Element(const std::string& name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                           glm::vec2 pivot, glm::vec2 sizeDelta, glm::vec2 anchored = {0, 0}) {
        // A null parent means the canvas itself.
        GameObject* g = w->CreateObject(name, parent ? parent : canvasObject);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        // The size delta is added to the span between the anchors. With equal anchors, as in Box,
        // it is the size itself; with anchors 0 and 1 on a 720-wide canvas, -20 gives 700.
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchored);
        return rt;
    }
    /// A centred element with a plain image, so it draws and can be hit.
    UiImage* Box(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 anchored = {0, 0}) {
        RectTransform* rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, anchored);
        return rt->gameObject().AddComponent<UiImage>();
    }

    /// Screen-pixel bounds (x0, y0, x1, y1) of an element, y down.
    glm::vec4 ScreenBounds(RectTransform& rt) {
        glm::vec3 c[4];
        rt.GetWorldCorners(c);
        // Starts inside out so that the first corner replaces both limits.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (auto& p : c) {
            glm::vec2 s = UiSystem::UiWorldToScreen(p);
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        return {lo.x, lo.y, hi.x, hi.y};
    }

    void Tap(glm::vec2 p) {
        input->PointerDown(0, p);
        // Press and release fall in separate frames, so the press is handled before the release
        // arrives.
        w.Step();
        input->PointerUp(0, p);
        w.Step();
    }

    // The world owns the objects; the pointers below merely refer to them and are not freed here.
    TestWorld w;
    UiSystem* ui = nullptr;
    EventSystem* events = nullptr;
    Input* input = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace engine::test
