#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_log;

class Probe : public Behaviour {
public:
    std::string tag;
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override { g_log.push_back(tag + ".Update"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

std::unique_ptr<GameObject> MakeProbe(const std::string& name) {
    auto g = std::make_unique<GameObject>(name);
    g->AddComponent<Probe>()->tag = name;
    return g;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    test::TestWorld world;
};

} // namespace

TEST_F(LifecycleTest, AdoptedTreeWakesParentsFirstAndStartsBeforeFirstUpdate) {
    auto root = MakeProbe("A");
    root->AddComponent<Probe>()->tag = "A2";
    root->AddChild(MakeProbe("B"));
    EXPECT_TRUE(g_log.empty()) << "a detached tree runs no lifecycle";

    world->Adopt(std::move(root));
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "A2.Awake", "A2.OnEnable", "B.Awake", "B.OnEnable"}));
    g_log.clear();
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "A2.Start", "B.Start", "A.Update", "A2.Update", "B.Update"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartBeforeTheirFirstUpdate) {
    class Spawner : public Behaviour {
    public:
        void Update() override {
            if (spawned) return;
            spawned = true;
            GetWorld().Adopt(MakeProbe("Late"));
        }
        bool spawned = false;
    };
    world->CreateObject("S")->AddComponent<Spawner>();
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"})) << "no Update in the frame it was made";
    g_log.clear();
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Late.Start", "Late.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto root = MakeProbe("A");
    root->SetActive(false);
    GameObject* a = world->Adopt(std::move(root));
    world.Step();
    EXPECT_TRUE(g_log.empty());
    a->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    a->SetActive(false);
    EXPECT_EQ(g_log.back(), "A.OnDisable");
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefReadsNull) {
    GameObject* a = world->Adopt(MakeProbe("A"));
    Ref<GameObject> ref(a);
    Ref<Probe> probe(a->GetComponent<Probe>());
    world.Step();
    world->Destroy(a);
    EXPECT_TRUE(ref) << "still alive until the frame ends";
    g_log.clear();
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "A.OnDisable", "A.OnDestroy"}));
}
