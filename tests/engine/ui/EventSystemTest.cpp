/*
 * Sends taps and raw pointer events to a simulated screen and checks which UI elements react. The
 * button tests share a fixture that places one centred button and counts its clicks; each test
 * then adds an overlay, a group or a child, presses at a point and reads the counters. Raw pointer
 * events are each followed by a world step before the result is read. The toggle test builds its
 * own elements on the plain UI fixture.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

namespace engine::test {

namespace {

/// Lets touches through inside a hole rectangle (screen pixels), like a tutorial overlay.
class HoleFilter : public Component, public ICanvasRaycastFilter {
public:
    glm::vec4 hole; // x0, y0, x1, y1
    bool IsRaycastLocationValid(glm::vec2 p) override {
        // The edges count as part of the hole. A point inside is reported as not valid for this
        // element, so the hit test goes on to whatever lies beneath.
        bool inside = p.x >= hole.x && p.x <= hole.z && p.y >= hole.y && p.y <= hole.w;
        return !inside;
    }
};

// Placed on the overlay to show which element received a click that the button did not get.
class ClickCounter : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

} // namespace

class ButtonFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 200×100 button in the middle of a 720×1280 screen: x 260..460, y 590..690.
        UiImage* img = Box("Button", nullptr, {200, 100});
        button = img->gameObject().AddComponent<Button>();
        // The callback writes to this fixture, so the subscription is kept as a member and is
        // destroyed along with it.
        sub = button->onClick.Subscribe([this] { ++clicks; });
    }
    Button* button = nullptr;
    int clicks = 0;
    Subscription sub;
};

using ButtonPresses = ButtonFixture;

TEST_F(ButtonPresses, HoleInOverlayPassesTouchesOnlyInsideIt) {
    // Covers the whole screen and is created after the button, so it lies on top and is hit first.
    UiImage* overlay = Box("Overlay", nullptr, {720, 1280});
    auto* filter = overlay->gameObject().AddComponent<HoleFilter>();
    // Smaller than the button on all sides, which leaves points such as (270, 640) that are on the
    // button but outside the hole.
    filter->hole = {300, 600, 420, 680};
    auto* overlayClicks = overlay->gameObject().AddComponent<ClickCounter>();

    struct Case {
        glm::vec2 point;
        int buttonClicks, overlayClicks;
    } cases[] = {
        {{360, 640}, 1, 0}, // inside the hole: reaches the button beneath
        {{270, 640}, 0, 1}, // on the button but outside the hole: the overlay takes it
        {{100, 100}, 0, 1}, // away from both
    };
    for (const Case& c : cases) {
        clicks = 0;
        overlayClicks->clicks = 0;
        Tap(c.point);
        EXPECT_EQ(clicks, c.buttonClicks) << c.point.x << "," << c.point.y;
        EXPECT_EQ(overlayClicks->clicks, c.overlayClicks) << c.point.x << "," << c.point.y;
    }
}

TEST_F(ButtonPresses, TouchOnUiIsConsumedAndTheWorldSeesTheRest) {
    input->PointerDown(0, {360, 640});
    w.Step();
    EXPECT_TRUE(events->IsPointerOverUI(0));
    // Dragging off the button keeps the touch owned by the UI until release.
    input->PointerMove(0, {50, 50});
    w.Step();
    // Nothing of the UI lies at (50, 50), so this is true because the press began on the button,
    // not because of what is under the pointer now.
    EXPECT_TRUE(events->IsPointerOverUI(0));
    input->PointerUp(0, {50, 50});
    w.Step();
    EXPECT_TRUE(events->IsPointerOverUI(0)) << "the release frame still belongs to the UI press";
    EXPECT_EQ(clicks, 0) << "released away from the button";

    // The same point with a press that began there stays with the world through its release.
    input->PointerDown(1, {50, 50});
    w.Step();
    EXPECT_FALSE(events->IsPointerOverUI(1));
    input->PointerUp(1, {50, 50});
    w.Step();
    EXPECT_FALSE(events->IsPointerOverUI(1));
}

TEST_F(ButtonPresses, CanvasGroupsGateTouchesAndClicks) {
    // Sits on the canvas object, above the button in the hierarchy, so its settings reach the
    // button.
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({360, 640});
    EXPECT_EQ(clicks, 0) << "not interactable";

    group->interactable = true;
    // This differs from the case above: there the click is refused, here the touch does not count
    // as being over the UI at all.
    group->blocksRaycasts = false;
    input->PointerDown(0, {360, 640});
    w.Step();
    EXPECT_FALSE(events->IsPointerOverUI(0)) << "touches pass through a non-blocking group";
    input->PointerUp(0, {360, 640});
    w.Step();
    EXPECT_EQ(clicks, 0);

    group->blocksRaycasts = true;
    Tap({360, 640});
    // The total is still 1, so neither of the two earlier presses was counted late.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPresses, PressTintsAndGlobalHookHearsEveryClick) {
    std::vector<std::string> heard;
    // Declared after heard and therefore destroyed before it, which matters because the callback
    // holds heard by reference.
    auto hook = Button::AnyClick().Subscribe([&](Button& b) { heard.push_back(b.gameObject().Name()); });
    // Press and release get a frame each, so that the pressed state and its tint can be read in
    // between.
    input->PointerDown(0, {360, 640});
    w.Step();
    EXPECT_TRUE(button->IsPressed());
    auto* img = button->GetComponent<UiImage>();
    EXPECT_EQ(img->tint, button->colors.pressedColor);
    input->PointerUp(0, {360, 640});
    w.Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(img->tint, button->colors.normalColor);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"Button"});

    // A button that is not interactable gives neither its own click nor the global one, and it
    // changes to the disabled tint.
    button->interactable = false;
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(img->tint, button->colors.disabledColor);
}

TEST_F(ButtonPresses, TapByObjectPressesTheElementThroughHitTesting) {
    EXPECT_TRUE(events->Tap(button->gameObject()));
    EXPECT_EQ(clicks, 1);

    // A later sibling lies on top, so the hit test at the button's place finds the cover and Tap
    // reports false.
    Box("Cover", nullptr, {720, 1280});
    EXPECT_FALSE(events->Tap(button->gameObject()));
    EXPECT_EQ(clicks, 1) << "a covered button is not pressed";

    button->gameObject().SetActive(false);
    EXPECT_FALSE(events->Tap(button->gameObject()));
}

TEST_F(ButtonPresses, ClickOnChildLabelReachesTheButton) {
    // The label lies over the button at the tapped point and has no click handler, so the click
    // has to travel up to its parent.
    UiImage* label = Box("Label", &button->gameObject(), {50, 20});
    (void)label;
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
}

using UiEvents = UiFixture;

TEST_F(UiEvents, ToggleFlipsAndShowsItsCheckmark) {
    UiImage* bg = Box("Toggle", nullptr, {80, 80});
    auto* toggle = bg->gameObject().AddComponent<Toggle>();
    UiImage* check = Box("Check", &bg->gameObject(), {40, 40});
    toggle->graphic.Reset(check);
    std::vector<bool> values;
    auto sub = toggle->onValueChanged.Subscribe([&](bool v) { values.push_back(v); });
    Tap({360, 640});
    // The first tap turns the toggle off, so it starts in the on state.
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    Tap({360, 640});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    // Changes the state without an event, which is why the list keeps just the two entries from
    // the taps.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

} // namespace engine::test
