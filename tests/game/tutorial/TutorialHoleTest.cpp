/*
 * Puts a button under a full-screen mask and taps at chosen points to check which taps get
 * through. SetUp builds the button before the mask, and each case then shows or hides the hole,
 * taps, and reads both the click count and the controller's static zone flag.
 */
#include "engine/ui/Button.h"
#include "src/tutorial/TutorialHoleController.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace {

/// A 200×100 button in the middle of a 720×1280 screen (x 260..460, y 590..690) under a
/// full-screen mask whose hole is a 120×80 child over the button's middle.
class TutorialHoleTest : public engine::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::UiImage* img = Box("Button", nullptr, {200, 100});
        sub = img->gameObject().AddComponent<engine::Button>()->onClick.Subscribe([this] { ++clicks; });
        engine::UiImage* mask = Box("Mask", nullptr, {720, 1280});
        holeObject = w->CreateObject("Hole", &mask->gameObject());
        auto* rect = holeObject->AddComponent<engine::RectTransform>();
        // Centred, the hole spans x 300..420 and y 600..680, so the tap at x 270 is on the button
        // (260..460) but outside the hole.
        rect->SetSizeDelta({120, 80});
        controller = mask->gameObject().AddComponent<TutorialHoleController>();
        controller->hole.Reset(rect);
        w.Step();
    }

    engine::GameObject* holeObject = nullptr;
    TutorialHoleController* controller = nullptr;
    int clicks = 0;
    engine::Subscription sub;
};

TEST_F(TutorialHoleTest, TapsReachTheButtonOnlyThroughTheShownHole) {
    struct Case {
        const char* name;
        bool holeShown;
        glm::vec2 point;
        bool reachesButton;
    };
    for (const Case c :
         {Case{"inside the hole", true, {360, 640}, true},
          Case{"on the button, outside the hole", true, {270, 640}, false},
          Case{"far from both", true, {100, 100}, false}, Case{"hole hidden", false, {360, 640}, false}}) {
        SCOPED_TRACE(c.name);
        holeObject->SetActive(c.holeShown);
        clicks = 0;
        Tap(c.point);
        EXPECT_EQ(clicks, c.reachesButton ? 1 : 0);
        // The flag is static and outlives a tap, so the false cases after the first also check
        // that it is cleared again.
        EXPECT_EQ(TutorialHoleController::IsInTutorialZone, c.reachesButton);
    }
}

} // namespace
