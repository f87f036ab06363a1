/*
 * Drives scene loading through a loader that can succeed, report a miss, throw, or build an object
 * that throws when it wakes, and checks that the previous scene survives. The fixture installs the
 * loader and collects failure events. The parameterized test loads a good scene, then a bad one,
 * and compares the error text, the event and the world. The last test sends the throwing loader
 * down the asynchronous path, where the outcome is read from the operation after a few steps.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class ThrowsOnAwake : public Behaviour {
public:
    // The AwakeThrows case looks for this text in the reported error.
    void Awake() override { throw std::runtime_error("bad field"); }
};

/// "Good" builds one object; "Broken" throws from its loader; "Wakes badly" builds an object
/// whose Awake throws; anything else is missing.
class SceneLoadFailure : public ::testing::Test {
protected:
    SceneLoadFailure() {
        world->Scenes().SetLoader(
            [](const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
                if (name == "Broken") throw std::runtime_error("type_error in field 'speed'");
                if (name == "Wakes badly") {
                    roots.push_back(std::make_unique<GameObject>("Trap"));
                    roots.back()->AddComponent<ThrowsOnAwake>();
                    return true;
                }
                if (name != "Good") {
                    error = "file not found";
                    return false;
                }
                roots.push_back(std::make_unique<GameObject>("Island"));
                return true;
            });
        failed_ = world->Scenes().OnSceneLoadFailed.Subscribe(
            [this](const std::string& name, const std::string& why) { failures.emplace_back(name, why); });
    }

    test::TestWorld world;
    std::vector<std::pair<std::string, std::string>> failures;

private:
    // Declared last and so destroyed first: its handler writes to failures, which must still exist
    // as long as the handler can be called.
    Subscription failed_;
};

} // namespace

struct FailedLoadCase {
    const char* name;
    const char* scene;
    const char* why;
};

class SceneLoadFailureCases : public SceneLoadFailure, public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(SceneLoadFailureCases, LogsRaisesTheFailureAndLeavesTheLastGoodSceneActive) {
    const FailedLoadCase& c = GetParam();
    // Asserted, because the checks below on Island and the active scene mean nothing without a
    // good scene to fall back to.
    ASSERT_TRUE(world->Scenes().LoadScene("Good"));
    std::string error;
    EXPECT_FALSE(world->Scenes().LoadScene(c.scene, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    // One event for the failed load and none for the good one before it. Asserted because
    // failures[0] is read next.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, c.scene);
    EXPECT_EQ(world->Scenes().ActiveScene().Name(), "Good");
    EXPECT_NE(world->Find("Island"), nullptr) << "the last good scene's objects are there";
    // Only the "Wakes badly" scene builds a Trap, so in that case this proves the half-started
    // scene was cleared away.
    EXPECT_EQ(world->Find("Trap"), nullptr);
    EXPECT_EQ(world->Scenes().LastGoodScene(), "Good");
    world.Step(2); // and the world goes on
}

// Test names allow no spaces, hence a name apart from the scene's. The expected text is searched
// for as a part, so "type_error" is enough to match "type_error in field 'speed'".
INSTANTIATE_TEST_SUITE_P(Cases, SceneLoadFailureCases,
                         ::testing::Values(FailedLoadCase{"Missing", "Nowhere", "file not found"},
                                           FailedLoadCase{"LoaderThrows", "Broken", "type_error"},
                                           FailedLoadCase{"AwakeThrows", "Wakes badly", "bad field"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoadFailure, AsyncLoadThatFailsEndsWithoutSuccess) {
    ASSERT_TRUE(world->Scenes().LoadScene("Good"));
    auto op = world->Scenes().LoadSceneAsync("Broken");
    // A failure must still set isDone, or a caller waiting on the operation would wait forever.
    world.Step(3);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->succeeded);
    EXPECT_EQ(world->Scenes().ActiveScene().Name(), "Good");
}
