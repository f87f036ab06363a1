/*
 * Checks when overlapping colliders report enter, stay and exit, to whom and in what order.
 * Recorder components append lines such as "A enter B" to one shared log, where the first name is
 * the object that was told; TakeLog() returns the lines and empties the log. Events appear only
 * during a physics step, so each test places shapes, steps, takes the log, changes something and
 * steps again. Table-driven tests cover shape pairs, the layer matrix and the ways an overlap can
 * end, and the single tests cover timing, order and destruction inside a callback.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <functional>

using namespace engine;
using namespace engine::test;
using EventLog = std::vector<std::string>;

namespace {

class TriggerTest : public PhysicsFixture {};

// Two shapes, whether each is asked to be a trigger, and whether the pair should report at all.
struct PairCase {
    const char* name;
    ShapeKind a;
    bool aTrigger;
    ShapeKind b;
    bool bTrigger;
    bool reports;
};
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerPairKinds : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

} // namespace

// B starts 10 units away, moves in for two steps and out again for two. The first step inside
// gives enter and the second stay; the first step outside gives exit and the second must add
// nothing.
TEST_P(TriggerPairKinds, EnterStayExitReachBothObjects) {
    const PairCase& c = GetParam();
    GameObject* a = Recorded("A", {0, 0, 0});
    AddShape(a, c.a, c.aTrigger);
    GameObject* b = Recorded("B", {10, 0, 0});
    AddShape(b, c.b, c.bTrigger);
    w.Step();
    EXPECT_EQ(TakeLog(), EventLog{});

    b->transform().SetPosition({0.3f, 0.2f, 0});
    w.Step();
    w.Step();
    b->transform().SetPosition({10, 0, 0});
    w.Step();
    w.Step();
    if (c.reports)
        EXPECT_EQ(TakeLog(), (EventLog{"A enter B", "B enter A", "A stay B", "B stay A", "A exit B", "B exit A"}));
    else
        EXPECT_EQ(TakeLog(), EventLog{});
}

// With two triggers each object still hears every event once, not once per trigger. The last case
// asks for a controller as a trigger and expects silence, so the request must have no effect on
// it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerPairKinds,
    ::testing::Values(PairCase{"BoxTriggerSphere", ShapeKind::Box, true, ShapeKind::Sphere, false, true},
                      PairCase{"SphereTriggerCapsule", ShapeKind::Sphere, true, ShapeKind::Capsule, false, true},
                      PairCase{"CapsuleTriggerBox", ShapeKind::Capsule, true, ShapeKind::Box, false, true},
                      PairCase{"MeshTriggerBox", ShapeKind::Mesh, true, ShapeKind::Box, false, true},
                      PairCase{"BoxTriggerMesh", ShapeKind::Box, true, ShapeKind::Mesh, false, true},
                      PairCase{"SphereTriggerController", ShapeKind::Sphere, true, ShapeKind::Controller, false, true},
                      PairCase{"TriggerTrigger", ShapeKind::Sphere, true, ShapeKind::Box, true, true},
                      PairCase{"SolidSolidIsSilent", ShapeKind::Box, false, ShapeKind::Sphere, false, false},
                      PairCase{"ControllerIsNeverATrigger", ShapeKind::Controller, true, ShapeKind::Box, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LayerCase {
    int a, b;
    bool overlaps;
};
static void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.a << "&" << c.b << (c.overlaps ? " overlap" : " apart");
}

// A table in the form content gives: 1 meets 0, 2 and 3; 2 meets only 1; 3 meets 1 and itself;
// 4 meets nothing. Unlisted layers meet every layer that does not exclude them.
class TriggerLayers : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {
protected:
    TriggerLayers() {
        // The constructor runs before the test body, so the table is in place before any collider
        // exists.
        EXPECT_TRUE(physics.LoadMatrix(Json::parse(R"({"1": [0, 2, 3], "2": [1], "3": [1, 3], "4": []})")));
    }
};

TEST_P(TriggerLayers, OnlyPairsTheMatrixAllowsReport) {
    const LayerCase& c = GetParam();
    AddShape(Recorded("A", {0, 0, 0}, c.a), ShapeKind::Sphere, true);
    AddShape(Recorded("B", {0.5f, 0, 0}, c.b), ShapeKind::Sphere, false);
    w.Step();
    // Both objects record and only one step has run, so any line at all means that the pair was
    // let through.
    EXPECT_EQ(!TakeLog().empty(), c.overlaps) << c.a << " vs " << c.b;
}

// Each pair shows one rule. 1&1 is apart because 1 does not list itself, while 3 does. 0&2 is
// apart although 0 is unlisted, because 2 names only 1. 0&0 and 5&20 overlap because neither side
// is listed. 2&1 and 1&2 check that the order of the two makes no difference.
INSTANTIATE_TEST_SUITE_P(Table, TriggerLayers,
                         ::testing::Values(LayerCase{2, 1, true}, LayerCase{1, 2, true}, LayerCase{3, 1, true},
                                           LayerCase{3, 3, true}, LayerCase{0, 1, true}, LayerCase{1, 1, false},
                                           LayerCase{2, 3, false}, LayerCase{0, 2, false}, LayerCase{4, 4, false},
                                           LayerCase{4, 0, false}, LayerCase{0, 0, true}, LayerCase{5, 20, true}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and each must be unique, so the pair 2, 1 becomes
                             // Layers2And1.
                             return "Layers" + std::to_string(info.param.a) + "And" + std::to_string(info.param.b);
                         });

// One way to end an overlap, run between two steps, with the exit lines it must lead to.
struct EndCase {
    const char* name;
    /// Ends the overlap of trigger T and collider C; names the objects still told of the exit.
    std::function<void(World&, GameObject* t, GameObject* c)> end;
    EventLog exits;
};
// GoogleTest finds this by argument-dependent lookup; without it a failure would show the raw
// bytes of the struct.
static void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

// A layer that does not meet the default one.
constexpr int kApartLayer = 9;

class TriggerEnds : public PhysicsFixture, public ::testing::WithParamInterface<EndCase> {
protected:
    // Both objects start on layer 0, so moving one to kApartLayer is enough to part them.
    TriggerEnds() { physics.SetLayerCollision(0, kApartLayer, false); }
};

TEST_P(TriggerEnds, ExitReachesTheObjectsStillActive) {
    GameObject* t = Recorded("T", {0, 0, 0});
    AddShape(t, ShapeKind::Box, true);
    GameObject* c = Recorded("C", {0.2f, 0, 0});
    AddShape(c, ShapeKind::Sphere, false);
    w.Step();
    ASSERT_EQ(TakeLog(), (EventLog{"T enter C", "C enter T"}));

    GetParam().end(w.world(), t, c);
    // Two steps, because after a destroy the first may still find the pair whole and only the
    // second ends it.
    w.Step();
    w.Step();
    // A destroy waits for the end of the frame, so the pair may still stay once before it ends.
    EventLog got = TakeLog();
    // Dropping the stay lines lets immediate and delayed endings share one expectation.
    std::erase_if(got, [](const std::string& line) { return line.find(" stay ") != std::string::npos; });
    EXPECT_EQ(got, GetParam().exits);
    // The pair must be forgotten as well, even by the side that was no longer there to be told.
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

// What counts is whether the object lives on, not its collider. Disabling or destroying just the
// collider leaves both objects active, so both hear the exit. Deactivating or destroying the whole
// object leaves only the other one to tell. A changed layer, a changed matrix or a trigger turned
// solid ends the pair although neither shape has moved.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerEnds,
    ::testing::Values(
        EndCase{"DisableCollider",
                [](World&, GameObject*, GameObject* c) { c->GetComponent<Collider>()->SetEnabled(false); },
                {"T exit C", "C exit T"}},
        EndCase{"DisableTrigger",
                [](World&, GameObject* t, GameObject*) { t->GetComponent<Collider>()->SetEnabled(false); },
                {"T exit C", "C exit T"}},
        EndCase{"DeactivateCollider", [](World&, GameObject*, GameObject* c) { c->SetActive(false); }, {"T exit C"}},
        EndCase{"DeactivateTrigger", [](World&, GameObject* t, GameObject*) { t->SetActive(false); }, {"C exit T"}},
        EndCase{"DestroyCollider", [](World& wd, GameObject*, GameObject* c) { wd.Destroy(c); }, {"T exit C"}},
        EndCase{"DestroyTrigger", [](World& wd, GameObject* t, GameObject*) { wd.Destroy(t); }, {"C exit T"}},
        EndCase{"DestroyColliderComponent",
                [](World& wd, GameObject*, GameObject* c) { wd.Destroy(c->GetComponent<Collider>()); },
                {"T exit C", "C exit T"}},
        EndCase{"LayerLeavesTheMatrix",
                [](World&, GameObject*, GameObject* c) { c->SetLayer(kApartLayer); },
                {"T exit C", "C exit T"}},
        EndCase{"MatrixChanges",
                [](World& wd, GameObject*, GameObject*) { PhysicsWorld::Of(wd).SetLayerCollision(0, 0, false); },
                {"T exit C", "C exit T"}},
        EndCase{"TriggerBecomesSolid",
                [](World&, GameObject* t, GameObject*) { t->GetComponent<Collider>()->isTrigger = false; },
                {"T exit C", "C exit T"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ExitOfADisabledColliderWaitsForTheNextStep) {
    GameObject* t = Recorded("T", {0, 0, 0});
    AddShape(t, ShapeKind::Box, true);
    GameObject* c = Recorded("C", {0.2f, 0, 0});
    AddShape(c, ShapeKind::Sphere, false);
    w.Step();
    TakeLog();
    // C is inactive from here on, so only T can be told once the step comes.
    c->SetActive(false);
    EXPECT_EQ(TakeLog(), EventLog{}) << "nothing is reported outside a physics step";
    w.Step();
    EXPECT_EQ(TakeLog(), EventLog{"T exit C"});
}

TEST_F(TriggerTest, ActivatingInsideReportsEnter) {
    GameObject* c = Recorded("C", {0, 0, 0});
    AddShape(c, ShapeKind::Sphere, false);
    GameObject* t = Recorded("T", {0, 0, 0});
    AddShape(t, ShapeKind::Box, true);
    // T already overlaps C, but for three steps it is inactive and must cause no event.
    t->SetActive(false);
    w.Step(3);
    EXPECT_EQ(TakeLog(), EventLog{});

    t->SetActive(true);
    w.Step();
    // C comes first because it was created first; being the trigger gives T no precedence.
    EXPECT_EQ(TakeLog(), (EventLog{"C enter T", "T enter C"}));
}

TEST_F(TriggerTest, ReenablingBetweenStepsEndsThePairAndStartsAnother) {
    GameObject* t = Recorded("T", {0, 0, 0});
    Collider* trigger = AddShape(t, ShapeKind::Box, true);
    AddShape(Recorded("C", {0, 0, 0}), ShapeKind::Sphere, false);
    w.Step();
    TakeLog();
    // No step ever sees the trigger disabled, yet the old pair must not carry on as a stay. One
    // step reports both exits and then both enters, so a listener that counts what is inside ends
    // up right.
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    w.Step();
    EXPECT_EQ(TakeLog(), (EventLog{"T exit C", "C exit T", "T enter C", "C enter T"}));
}

TEST_F(TriggerTest, StayIsReportedOncePerFixedStep) {
    AddShape(Recorded("T", {0, 0, 0}), ShapeKind::Sphere, true);
    // C has no recorder, which leaves only T's lines in the log.
    AddShape(Object("C", {0, 0, 0}), ShapeKind::Sphere, false);
    w.Step();
    TakeLog();
    w.StepDelta(3.0f / 60.0f); // one frame, three fixed steps
    EXPECT_EQ(TakeLog(), (EventLog{"T stay C", "T stay C", "T stay C"}));
}

TEST_F(TriggerTest, CallbacksGoToEveryComponentInPairOrder) {
    GameObject* c = Recorded("C", {0, 0, 0});
    // Recorded() has already given C one recorder. With this second one each event must show up
    // twice in a row, before the next pair's events.
    c->AddComponent<TriggerRecorder>(&log);
    AddShape(c, ShapeKind::Sphere, false);
    // Created in this order; Bullet's own pair order is not what decides.
    for (const char* name : {"T1", "T2", "T3"})
        AddShape(Object(name, {0, 0, 0}), ShapeKind::Box, true);
    w.Step();
    EXPECT_EQ(TakeLog(),
              (EventLog{"C enter T1", "C enter T1", "C enter T2", "C enter T2", "C enter T3", "C enter T3"}));
}

TEST_F(TriggerTest, ColliderOnAChildFollowsItsParent) {
    AddShape(Recorded("T", {0, 0, 0}), ShapeKind::Box, true);
    GameObject* fish = Object("Fish", {10, 0, 0});
    GameObject* body = w->CreateObject("Body", fish);
    body->AddComponent<TriggerRecorder>(&log);
    AddShape(body, ShapeKind::Sphere, false);
    w.Step();
    EXPECT_EQ(TakeLog(), EventLog{});
    // Only the parent moves. The collider sits on the child, so the enter proves that the child's
    // world position reaches the physics world.
    fish->transform().SetPosition({0.2f, 0, 0});
    w.Step();
    EXPECT_EQ(TakeLog(), (EventLog{"T enter Body", "Body enter T"}));
}

namespace {

// Destroys whatever enters, either on the spot or queued for the end of the frame. With immediate
// set, the other object is gone before the callback returns, while the step may still have events
// to deliver.
class DestroyOnEnter : public Component {
public:
    bool immediate = false;
    void OnTriggerEnter(Collider& other) override {
        if (immediate)
            GetWorld().DestroyImmediate(&other.gameObject());
        else
            GetWorld().Destroy(&other.gameObject());
    }
};

} // namespace

// Two colliders enter in the same step, so C1 goes away while T still has business with C2. The
// test counts single lines instead of comparing the whole log, and a count of exactly 1 catches
// both a lost and a repeated event.
TEST_F(TriggerTest, DestroyingTheOtherInsideACallbackIsSafe) {
    for (bool immediate : {false, true}) {
        GameObject* t = Recorded("T", {0, 0, 0});
        t->AddComponent<DestroyOnEnter>()->immediate = immediate;
        AddShape(t, ShapeKind::Box, true);
        AddShape(Recorded("C1", {0, 0, 0}), ShapeKind::Sphere, false);
        AddShape(Recorded("C2", {0, 0, 0}), ShapeKind::Sphere, false);
        w.Step();
        w.Step();
        EventLog got = TakeLog();
        EXPECT_EQ(std::count(got.begin(), got.end(), "T enter C1"), 1) << immediate;
        EXPECT_EQ(std::count(got.begin(), got.end(), "T exit C1"), 1) << immediate;
        EXPECT_EQ(std::count(got.begin(), got.end(), "T exit C2"), 1) << immediate;
        EXPECT_EQ(physics.TriggerPairCount(), 0u);
        // Clears T away so that the second round, with immediate destruction, starts with nothing
        // left at the origin.
        w->Destroy(t);
        w.Step();
    }
}

TEST_F(TriggerTest, ManyCollidersAtOneSpotAllPair) {
    // With n = 60 that is 60 * 60 = 3600 trigger and collider pairs plus 60 * 59 / 2 = 1770
    // trigger pairs, 5370 in all. Pairs of two solid boxes must not be counted.
    const int n = 60;
    for (int i = 0; i < n; ++i) {
        AddShape(Object("T", {0, 0, 0}), ShapeKind::Sphere, true);
        AddShape(Object("C", {0, 0, 0}), ShapeKind::Box, false);
    }
    w.Step();
    // Every trigger with every collider and every other trigger.
    EXPECT_EQ(physics.TriggerPairCount(), std::size_t(n * n + n * (n - 1) / 2));
}
