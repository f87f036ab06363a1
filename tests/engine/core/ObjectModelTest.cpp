#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <thread>

using namespace engine;

namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Hello() const = 0;
};
class Greeter : public Behaviour, public IGreeter {
public:
    int Hello() const override { return 7; }
};
class Plain : public Behaviour {};

std::vector<std::string> g_order;
class Named : public Behaviour {
public:
    std::string id;
    void Awake() override { g_order.push_back(id + ".Awake"); }
    void Start() override { g_order.push_back(id + ".Start"); }
    void OnDestroy() override { g_order.push_back(id + ".OnDestroy"); }
};

std::unique_ptr<GameObject> NamedObject(const std::string& name) {
    auto g = std::make_unique<GameObject>(name);
    g->AddComponent<Named>()->id = name;
    return g;
}

} // namespace

TEST(ObjectModelTest, ComponentLookupByInterfaceInChildrenAndParents) {
    test::TestWorld world;
    GameObject* root = world->CreateObject("Root");
    GameObject* child = world->CreateObject("Child", root);
    GameObject* leaf = world->CreateObject("Leaf", child);
    leaf->AddComponent<Greeter>();
    child->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<IGreeter>(), nullptr) << "inactive children are skipped by default";
    ASSERT_NE(root->GetComponentInChildren<IGreeter>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<IGreeter>(true)->Hello(), 7);
    root->AddComponent<Plain>();
    EXPECT_NE(leaf->GetComponentInParent<Plain>(), nullptr);
    EXPECT_EQ(world->Find("Root/Child/Leaf"), leaf);
    EXPECT_EQ(world->Find("Leaf"), leaf);
    EXPECT_EQ(leaf->Path(), "Root/Child/Leaf");
}

TEST(ObjectModelTest, SceneLoadDestroysOldObjectsFirstAndSurvivorsStay) {
    test::TestWorld world;
    g_order.clear();
    world->Adopt(NamedObject("Old"));
    GameObject* keeper = world->Adopt(NamedObject("Keeper"));
    world->DontDestroyOnLoad(keeper);
    world.Step();
    world->Scenes().SetLoader([](const std::string& name, auto& roots, std::string&) {
        roots.push_back(NamedObject(name + "A"));
        roots.push_back(NamedObject(name + "B"));
        return true;
    });
    g_order.clear();
    auto op = world->Scenes().LoadSceneAsync("New");
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->succeeded);
    world.Step();
    EXPECT_EQ(g_order,
              (std::vector<std::string>{"Old.OnDestroy", "NewA.Awake", "NewB.Awake", "NewA.Start", "NewB.Start"}));
    EXPECT_NE(world->Find("Keeper"), nullptr);
    EXPECT_EQ(world->Scenes().ActiveScene().Name(), "New");
}

TEST(ObjectModelTest, SetParentKeepsWorldPoseAndActivationFollowsTheNewParent) {
    test::TestWorld world;
    GameObject* a = world->CreateObject("A");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetEulerAngles({0, 90, 0});
    GameObject* b = world->CreateObject("B");
    b->transform().SetPosition({10, 0, 5});
    b->SetParent(a, true);
    glm::vec3 p = b->transform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    a->SetActive(false);
    EXPECT_FALSE(b->ActiveInHierarchy());
    b->SetParent(nullptr);
    EXPECT_TRUE(b->ActiveInHierarchy());
}

TEST(ObjectModelTest, TimeScaleAndStallClamp) {
    test::TestWorld world;
    world.StepDelta(5.0f);
    EXPECT_FLOAT_EQ(world->Clock().unscaledDeltaTime, 0.1f) << "a stall counts as the maximum delta";
    EXPECT_GT(world->Clock().time, 0.0);
    world->Clock().timeScale = 0.0f;
    double t = world->Clock().time;
    world.Step(10);
    EXPECT_EQ(world->Clock().time, t);
    EXPECT_GT(world->Clock().unscaledTime, 0.1);
}

TEST(ObjectModelTest, MainThreadQueueRunsPostedWorkAtTheNextFrame) {
    test::TestWorld world;
    int ran = 0;
    std::thread worker([&] { world->MainThread().Post([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    world.Step();
    EXPECT_EQ(ran, 1);
}

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},   {{0, 90, 0}, {1, 0, 0}}, {{0, 180, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}}, {{0, 0, 90}, {0, 0, 1}},
    };
    GameObject g("T");
    for (auto& c : cases) {
        g.transform().SetLocalEulerAngles(c.euler);
        glm::vec3 f = g.transform().Forward();
        EXPECT_NEAR(glm::distance(f, c.forward), 0.0f, 1e-5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

RC_GTEST_PROP(TransformTest, EulerRoundTripGivesTheSameRotation, ()) {
    float x = *rc::gen::inRange(-89, 89);
    float y = *rc::gen::inRange(0, 359);
    float z = *rc::gen::inRange(0, 359);
    glm::quat q = Transform::EulerToQuat({x, y, z});
    glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
    RC_ASSERT(std::abs(glm::dot(q, back)) > 0.9999f);
}

TEST(RandomTest, RangeRules) {
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        int a = Random::Range(0, 3);
        ASSERT_TRUE(a >= 0 && a < 3) << "integer maximum is exclusive";
        int b = Random::Range(5, 2);
        ASSERT_TRUE(b > 2 && b <= 5) << "a reversed range reads from the other side";
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    EXPECT_EQ(Random::Range(4, 4), 4);
    Random::InitState(99);
    int first = Random::Range(0, 1000000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), first) << "same seed, same numbers";
}

TEST(DateTimeTest, BinaryFormKeepsKindBitsAndKnownValues) {
    // 2024-01-01T00:00:00 is 638396640000000000 ticks.
    DateTime utc = DateTime::FromParts(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ticks, 638396640000000000LL);
    EXPECT_EQ(utc.ToBinary(), 638396640000000000LL | (1LL << 62));
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).kind, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).ticks, DateTime::UnixEpochTicks);

    setenv("TZ", "XYZ-3", 1); // three hours east of universal time, no daylight saving
    tzset();
    DateTime local = DateTime::FromParts(2024, 6, 1, 12, 0, 0, DateTimeKind::Local);
    std::int64_t bin = local.ToBinary();
    EXPECT_LT(bin, 0) << "kind 2 sets the sign bit";
    EXPECT_EQ(std::int64_t(std::uint64_t(bin) & 0x3FFFFFFFFFFFFFFFULL), DateTime::FromParts(2024, 6, 1, 9, 0, 0).ticks)
        << "a local time is stored as its universal ticks";
    DateTime back = DateTime::FromBinary(bin);
    EXPECT_EQ(back.kind, DateTimeKind::Local);
    EXPECT_EQ(back.Hour(), 12);
    unsetenv("TZ");
    tzset();
}

TEST(DateTimeTest, CalendarFieldsAcrossLeapYears) {
    struct Case {
        int y, m, d;
    };
    for (Case c : {Case{2000, 2, 29}, Case{1900, 3, 1}, Case{2023, 12, 31}, Case{2024, 1, 1}, Case{1, 1, 1}}) {
        DateTime t = DateTime::FromParts(c.y, c.m, c.d, 23, 59, 58);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Second(), 58);
    }
}
