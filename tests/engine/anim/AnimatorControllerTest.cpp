/*
 * Checks the way of an animator controller from JSON text to a running Animator: loading by name,
 * caching, swapping the loader and reporting bad content. The loader, content root and cache are
 * static in AnimatorController and so shared by the tests; the fixture sets the first two before
 * each test and empties the cache after it. Faulty definitions go straight to FromJson, while a
 * missing file is tried through an Animator, which must carry on without a controller.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Taken from the path of this source file, so the controllers come from the data folder beside it.
const std::string kDataDir = (std::filesystem::path(__FILE__).parent_path() / "data").string();

class AnimatorControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimTypes();
        // TearDown does not reset the loader, so the empty one set here replaces the lambda that
        // SwappedLoaderIsUsed installs, whose captured counter ends with that test.
        AnimatorController::SetLoader({});
        AnimatorController::SetContentRoot(kDataDir);
    }
    void TearDown() override { AnimatorController::ClearCache(); }
};

TEST_F(AnimatorControllerTest, DiverControllerLoadsByPathAndPlaysItsEvents) {
    test::TestWorld w(0.01f);
    GameObject* diver = w->CreateObject("Diver");
    GameObject* body = w->CreateObject("Body", diver);
    w->CreateObject("LeftLeg", body);
    w->CreateObject("RightLeg", body);
    auto* animator = diver->AddComponent<Animator>();
    animator->controllerPath = "Diver";
    animator->Awake(); // a scene load sets the path before waking; here we set it after
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->GetCurrentStateName(), "Locomotion");

    std::vector<std::string> seen;
    Subscription s = animator->OnAnimationEvent.Subscribe([&](const std::string& n) { seen.push_back(n); });
    animator->SetFloat("Speed", 0.0f); // speed parameter 0 holds the walk still
    // Half a second at 0.01 s a step. A moving walk would go on to further markers; this one may
    // report only the first.
    w.Step(50);
    EXPECT_EQ(seen, std::vector<std::string>{"FootL"});

    animator->SetTrigger("DeepDive");
    // Two more seconds cover the whole dive. The list keeps growing, so the earlier FootL stays at
    // its front and the order of the dive's events is checked too.
    w.Step(200);
    EXPECT_EQ(seen, (std::vector<std::string>{"FootL", "DeepDivePick", "EndDiving"}));
    EXPECT_EQ(animator->GetCurrentStateName(), "Swim");
}

TEST_F(AnimatorControllerTest, SameCachedControllerForEveryAnimator) {
    // Pointers are compared, not contents: the second Load has to return the very object the first
    // one made.
    EXPECT_EQ(AnimatorController::Load("Diver"), AnimatorController::Load("Diver"));
}

TEST_F(AnimatorControllerTest, SwappedLoaderIsUsed) {
    int calls = 0;
    // Builds a controller without reading a file and without preparing it, so the IsPrepared check
    // below shows that Load does the preparing.
    AnimatorController::SetLoader([&](const std::string& path) {
        ++calls;
        auto c = std::make_shared<AnimatorController>();
        c->states.push_back({});
        c->states.back().name = path;
        return c;
    });
    auto c = AnimatorController::Load("Custom");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsPrepared());
    EXPECT_EQ(c->states[0].name, "Custom");
    AnimatorController::Load("Custom");
    // The second Load of the same name is served from the cache and does not reach the loader.
    EXPECT_EQ(calls, 1);
}

// The message is a fragment that the error must contain, not its full text.
struct BadCase {
    const char* name;
    const char* json;
    const char* message;
};

TEST_F(AnimatorControllerTest, ContentErrorsNameTheFileAndTheProblem) {
    // Each definition breaks one rule, so its error can only come from that rule. The unknown
    // state case, for one, has an exit time so that it is not turned down for lacking a condition.
    const std::vector<BadCase> cases = {
        {"unknown state", R"({"states":[{"name":"A","transitions":[{"to":"B","hasExitTime":true}]}]})",
         "transition from 'A' to unknown state 'B'"},
        {"unknown parameter",
         R"({"states":[{"name":"A","transitions":[{"to":"A","conditions":[{"parameter":"Go"}]}]}]})",
         "unknown parameter 'Go'"},
        {"unknown clip", R"({"states":[{"name":"A","clip":"Run"}]})", "unknown clip 'Run'"},
        {"no condition", R"({"states":[{"name":"A","transitions":[{"to":"A"}]}]})",
         "neither conditions nor an exit time"},
        {"bad enum", R"({"parameters":[{"name":"P","kind":"Double"}],"states":[{"name":"A"}]})",
         "unknown enum value 'Double'"},
        {"unknown field", R"({"states":[{"name":"A","loop":true}]})", "unknown field 'loop'"},
        {"no states", R"({})", "no states"},
        {"unknown motion", R"({"clips":[{"name":"c","motions":[{"$type":"Moonwalk"}]}],"states":[{"name":"A"}]})",
         "unknown record type 'Moonwalk'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The JSON is passed as text; the path serves to name the source in the error.
        EXPECT_EQ(AnimatorController::FromJson(c.json, "anim/Bad.json", &error), nullptr);
        EXPECT_NE(error.find("anim/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(AnimatorControllerTest, MissingFileIsLoggedAndLeavesTheAnimatorIdle) {
    test::TestWorld w;
    LogCapture log;
    GameObject* g = w->CreateObject("Fish");
    auto* animator = g->AddComponent<Animator>();
    animator->controllerPath = "Nope";
    animator->Awake();
    w.Step(3);
    EXPECT_EQ(animator->Controller(), nullptr);
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    // Two reports are expected: one names the file that was not found, the other the object left
    // without a controller.
    EXPECT_TRUE(log.Contains("Nope.json: animator controller file not found"));
    EXPECT_TRUE(log.Contains("Animator on 'Fish': controller 'Nope' could not be loaded"));
}

} // namespace
