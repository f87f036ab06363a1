/*
 * Exercises three smaller parts of a character: fins shown by upgrade level, a jump arc for bots,
 * and footprints taken from a pool. Each test builds its objects in code, links their references
 * by hand and steps the clock to known moments. The footprint test carries the longest chain: an
 * animation event reaches the printer, which takes a clone from the pool, and the print goes back
 * there once it has faded.
 */
#include "app/TypeCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/AnimationEventTrigger.h"
#include "src/core/PoolObjects.h"
#include "src/player/CharacterJumper.h"
#include "src/player/FootPrint.h"
#include "src/player/FootPrinter.h"
#include "src/player/SwimSet.h"
#include "tests/game/player/PlayerFixture.h"

using namespace player_test;

TEST(SwimSetTest, ShowsOnlyTheFinsOfItsLevelAndHoldsThemThroughTheUpgrade) {
    engine::test::TestWorld w;
    engine::GameObject* diver = w->CreateObject("Diver");
    auto* set = diver->AddComponent<SwimSet>();
    std::vector<engine::GameObject*> fins;
    for (int i = 0; i < 3; ++i) {
        fins.push_back(w->CreateObject("Fins", diver));
        set->finSets.push_back({{engine::Ref<engine::GameObject>(fins.back())}});
    }
    engine::GameObject* mask = w->CreateObject("Mask", diver);
    set->divingMask.Reset(mask);
    // Reads the objects' own active flags in level order, so a result of false, true, false means
    // that only the fins of level 1 are on.
    auto shown = [&] {
        std::vector<bool> v;
        for (auto* f : fins)
            v.push_back(f->ActiveSelf());
        return v;
    };

    // Three sets give indices 0 to 2, so level 7 is held at 2. The level is remembered while the
    // set is inactive and takes effect when it is activated.
    set->SetUpgradeLevel(7);
    EXPECT_EQ(set->currentLevel, 2) << "past the last set keeps the last";
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "an inactive set shows nothing";
    set->Active(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(mask->ActiveSelf());
    set->SetUpgradeLevel(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));

    set->Active(false);
    set->PlayUpgradeAnimation(1.0f);
    EXPECT_TRUE(set->isUpgrading);
    // The set was already inactive when the upgrade began, yet the fins show until it ends.
    // Switching off again must not hide them early.
    set->Active(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false})) << "the upgrade show is not cut short";
    w->Clock().timeScale = 0.0f; // the wait is in real time
    // Twelve steps of 0.1 make 1.2 seconds, past the 1 second animation. With the time scale at 0,
    // a wait in game time would never finish.
    w.StepDelta(0.1f, 12);
    EXPECT_FALSE(set->isUpgrading);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(mask->ActiveSelf());
}

using PlayerParts = PlayerFixture;

TEST_F(PlayerParts, CharacterJumperArcsForwardOnlyWhileJumping) {
    BuildMap();
    engine::GameObject* bot = w->CreateObject("Worker");
    bot->transform().SetPosition({-20, 0.05f, 0});
    bot->transform().SetEulerAngles({0, 90, 0}); // facing +x
    bot->SetLayer(15);                           // characters stand on the ground layer
    auto* controller = bot->AddComponent<engine::CharacterController>();
    controller->center = {0, 1, 0};
    auto* jumper = bot->AddComponent<CharacterJumper>();
    EXPECT_FALSE(controller->Enabled()) << "navigation moves the bot until it jumps";

    // The first value is the forward speed: 6 units per second for half a second moves the bot 3
    // units along its facing, from x -20 to -17.
    jumper->Jump(6.0f, 5.0f);
    EXPECT_TRUE(jumper->IsJumping());
    w.StepSeconds(0.5);
    const glm::vec3 mid = bot->transform().Position();
    EXPECT_NEAR(mid.x, -20.0f + 3.0f, 0.2f);
    EXPECT_GT(mid.y, 1.0f);
    w.StepSeconds(1.0);
    EXPECT_NEAR(bot->transform().Position().y, 0.05f, 0.1f) << "landed back on the beach";

    jumper->StopJump();
    EXPECT_FALSE(jumper->IsJumping());
    EXPECT_FALSE(controller->Enabled());
    const glm::vec3 stopped = bot->transform().Position();
    // The exact comparison holds because the controller is off again and nothing else in this
    // world moves the bot.
    w.Step(30);
    EXPECT_EQ(bot->transform().Position(), stopped);
}

TEST(FootPrinterTest, PrintsOnTheStepEventWhileActiveThenThePrintFadesBackToThePool) {
    game::RegisterAllTypes(); // the pool clones the print through the type registry
    engine::test::TestWorld w;
    auto* pool = w->CreateObject("Pool")->AddComponent<BrivoExtension::Common::PoolObjects>();
    engine::GameObject* tpl = w->CreateObject("FootPrint");
    tpl->SetActive(false);
    auto* sprite = tpl->AddComponent<engine::SpriteRenderer>();
    auto* printTemplate = tpl->AddComponent<FootPrint>();
    printTemplate->sr.Reset(sprite);
    printTemplate->timeStay = 0.5f;
    printTemplate->timeFade = 0.5f;
    // These values set the timeline: alpha stays at 0.8 for half a second, then fades out over the
    // next half. At 0.75 seconds it is partly faded, and at 1.15 it is gone.
    printTemplate->originalAlpha = 0.8f;

    engine::GameObject* model = w->CreateObject("Model");
    auto* relay = model->AddComponent<BrivoExtension::Animation::AnimationEventTrigger>();
    auto* printer = model->AddComponent<FootPrinter>();
    // Must equal the key passed to PatchEvent, since the printer answers to this event only.
    printer->eventKey = "Step";
    printer->trigger.Reset(relay);
    printer->footPrintPrefab.Reset(printTemplate);
    printer->caller.timeDelay = 0.2f;
    w.Step(); // Start registers the event

    relay->PatchEvent("Step");
    EXPECT_EQ(pool->IdleCount("FootPrint"), 0u);
    // The clones share the template's name and are roots as well, so the template is left out by
    // its pointer. Idle prints are inactive and not counted.
    auto printsOut = [&] {
        int n = 0;
        for (engine::GameObject* g : w->AllRoots())
            if (g != tpl && g->Name() == "FootPrint" && g->ActiveSelf()) ++n;
        return n;
    };
    EXPECT_EQ(printsOut(), 0) << "no print while not on sand";

    printer->isActiving = true;
    relay->PatchEvent("Step");
    // Sent in the same frame as the one before, well inside the printer's delay of 0.2 seconds, so
    // it leaves no second print.
    relay->PatchEvent("Step");
    EXPECT_EQ(printsOut(), 1) << "the caller paces the prints";
    FootPrint* print = nullptr;
    for (engine::GameObject* g : w->AllRoots())
        if (g != tpl && g->Name() == "FootPrint") print = g->GetComponent<FootPrint>();
    ASSERT_NE(print, nullptr);
    EXPECT_FLOAT_EQ(print->sr->material.color.a, 0.8f);
    w.StepSeconds(0.75);
    EXPECT_LT(print->sr->material.color.a, 0.6f);
    w.StepSeconds(0.4);
    EXPECT_EQ(printsOut(), 0);
    // The finished print is kept for reuse, not destroyed: the idle count rises from 0 to 1.
    EXPECT_EQ(pool->IdleCount("FootPrint"), 1u);
}
