#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Within(engine::GameObject& g, engine::GameObject& root) {
    return &g == &root || g.transform().IsChildOf(root.transform());
}

// A broken tank shows its repair bubble just above its count label, and the label is drawn
// later on the same overlay. A tap on the bubble must reach the bubble at every screen shape.
TEST(RepairBubble, TakesTheTapOverTheTanksCountLabel) {
    game::test::UseShippedContent();
    const std::vector<glm::vec2> screens = {{1280, 720}, {720, 1280}, {390, 844}};
    // How far below the bubble's point the label sits on screen, in canvas units, from the
    // shipped tank at the map's camera distance: close in portrait, farther in landscape.
    const std::vector<float> gaps = {20, 35};
    for (glm::vec2 screen : screens) {
        for (float gap : gaps) {
            engine::test::TestWorld w;
            engine::UiSystem::Of(w.world()).SetScreenSize(screen);
            engine::GameObject* overlay = w->CreateObject("World Followers");
            overlay->AddComponent<engine::Canvas>();
            overlay->AddComponent<engine::CanvasScaler>();
            engine::GameObject* bubble = engine::InstantiateTemplate("templates/follow/ActionBubbleFUI", overlay);
            engine::GameObject* count = engine::InstantiateTemplate("templates/follow/TankCountFUI", overlay);
            ASSERT_TRUE(bubble && count);
            bubble->SetActive(true);
            count->SetActive(true);
            count->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -gap});
            w.Step();

            const std::string where = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + ", label " +
                                      std::to_string(int(gap)) + " below";
            auto* circle = bubble->GetComponent<engine::RectTransform>();
            const std::vector<engine::UiHit> onBubble =
                engine::EventSystem::Of(w.world()).RaycastAll(circle->ScreenCenter());
            ASSERT_FALSE(onBubble.empty()) << where;
            EXPECT_TRUE(Within(onBubble.front().graphic->gameObject(), *bubble))
                << where << ": the tap lands on " << onBubble.front().graphic->gameObject().Name();

            const glm::vec2 onLabel = count->GetComponent<engine::RectTransform>()->ScreenCenter();
            for (const engine::UiHit& hit : engine::EventSystem::Of(w.world()).RaycastAll(onLabel))
                EXPECT_FALSE(Within(hit.graphic->gameObject(), *count)) << where << ": the count label takes taps";
        }
    }
}

} // namespace
