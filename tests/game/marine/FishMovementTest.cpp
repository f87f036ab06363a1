/*
 * Runs real fish and bare movers through stepped worlds to pin down how they swim: staying in
 * their area, fleeing, sliding, choosing speeds, sleeping when unseen and going round a diver.
 * Whole-fish tests let the manager, range calls and mover act together and judge positions over
 * time; mover tests call the state setters directly and read the speeds at once. Slides are timed
 * by jumpCaller.nextTime, which tests push far ahead to rule slides out or set to zero to make one
 * due. Random choices are judged by limits and shares, not by exact paths.
 */
#include "src/game/GameManager.h"
#include "src/marine/FishManager.h"
#include "tests/game/marine/MarineFixture.h"

#include <algorithm>
#include <cmath>

using namespace marine_test;

namespace {

// One placement of the swim box. The scale also stretches the centre offset, so 30 along x with a
// scale of 2 puts the box 60 world units from its object.
struct AreaCase {
    const char* name;
    float yaw;
    glm::vec3 scale;
    glm::vec3 centre;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class FishStayInArea : public MarineFixture, public ::testing::WithParamInterface<AreaCase> {};

/// How far (world units, roughly) a point lies outside the box footprint of the area.
float Overshoot(const FishPool& area, const glm::vec3& p) {
    // Only the first collider is measured, which is enough for areas made of one box.
    const engine::BoxCollider* box = area.colliders.front().Get();
    // In the box's own space the turn is gone and the centre is at zero, so each axis can be
    // compared with half the size.
    const glm::vec3 local = box->transform().InverseTransformPoint(p) - box->center;
    const glm::vec3 s = box->transform().LocalScale();
    // The excess is in local units until the scale brings it back to world units. With size 40 and
    // scale 2, a local x of 23 gives (23 - 20) * 2 = 6.
    const float dx = std::max(0.0f, std::abs(local.x) - box->size.x * 0.5f) * s.x;
    const float dz = std::max(0.0f, std::abs(local.z) - box->size.z * 0.5f) * s.z;
    // The larger axis is taken, not the diagonal: 3 and 4 units out at a corner count as 4, not 5.
    return std::max(dx, dz);
}

} // namespace

TEST_P(FishStayInArea, OverALongSeededRun) {
    const AreaCase c = GetParam();
    FishPool* area = Area({30, -2, -10}, {40, 4, 40}, c.yaw, c.scale, c.centre);
    auto* fm = area->gameObject().AddComponent<FishManager>();
    // One entry asks for six fish at the first level, the count asserted once the spawning has had
    // ten steps.
    fm->quantitiesByLevel = {6};
    fm->SetData(Kind("clownfish"));
    fm->OnLevelChange();
    w.Step(10);
    ASSERT_EQ(fm->SpawnedFishes().size(), 6u);

    float worst = 0.0f;
    int inside = 0, samples = 0;
    for (int i = 0; i < 3600; ++i) {
        w.Step();
        // Every fifth step is sampled: 720 rounds, or 4320 samples with six fish.
        if (i % 5) continue;
        for (const auto& f : fm->SpawnedFishes()) {
            const glm::vec3 p = f->transform().Position();
            worst = std::max(worst, Overshoot(*area, p));
            inside += area->IsInBound(p);
            ++samples;
        }
    }
    EXPECT_LT(worst, 4.0f) << "a fish outside turns back toward the area within a few steering decisions";
    // Both counts are converted first, since integer division would give 0 for any share below
    // one.
    EXPECT_GT(float(inside) / float(samples), 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Areas, FishStayInArea,
                         ::testing::Values(AreaCase{"Plain", 0.0f, glm::vec3(1.0f), glm::vec3(0.0f)},
                                           AreaCase{"TurnedScaledOffset", 40.0f, {2.0f, 1.0f, 0.5f}, {30, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

using FishMovement = MarineFixture;

TEST_F(FishMovement, FishFleesAStrangerInRangeAndCalmsWhenItLeaves) {
    FishPool* area = Area({0, -2, 0}, {200, 4, 200});
    Fish* fish = SpawnFreeFish(Kind("clownfish"), area, {0, -2, 0});
    ASSERT_NE(fish, nullptr);
    FishMover* m = fish->Mover();
    // A new fish may already be sliding, and a slide would put off the escape this test waits for.
    m->StopSlide();
    m->jumpCaller.nextTime = 1e9f; // no slides: this is about fleeing
    const glm::vec3 start = fish->transform().Position();
    diver->transform().SetPosition(start + glm::vec3(1.0f, 0.0f, 0.5f));
    fish->OnPlayerGetInRange(diver);
    w.Step();
    EXPECT_TRUE(m->IsEscaping());
    const AquariumConfigs defaults;
    EXPECT_FLOAT_EQ(m->moveSpeed, defaults.CatchMoveSpeed * m->Configs()->EscapeMovePercent);

    const float before = glm::distance(fish->transform().Position(), diver->transform().Position());
    w.StepSeconds(2.0);
    const float after = glm::distance(fish->transform().Position(), diver->transform().Position());
    EXPECT_GT(after, before + 5.0f) << "it swims away from the diver";

    fish->OnPlayerGetOutRange(diver);
    EXPECT_FALSE(m->IsEscaping());
}

TEST_F(FishMovement, AStrangerArrivingDuringASlideIsFledOnlyAfterItAndOnlyIfStillThere) {
    FishPool* area = Area({0, -2, 0}, {200, 4, 200});
    Fish* fish = SpawnFreeFish(Kind("clownfish"), area, {0, -2, 0});
    ASSERT_NE(fish, nullptr);
    FishMover* m = fish->Mover();
    w.Step(10); // the first on-screen test wakes it
    ASSERT_TRUE(m->IsSliding()) << "the shipped tuning lets this kind slide";
    // Keeps a second slide from starting when this one ends, which would delay the escape again.
    m->jumpCaller.nextTime = 1e9f;
    fish->OnPlayerGetInRange(diver);
    w.Step();
    EXPECT_FALSE(m->IsEscaping());
    w.StepSeconds(m->Configs()->SlideTime + 0.1);
    EXPECT_TRUE(m->IsEscaping());

    // Resets the fish for the second half: calm again, and with a slide due at the next step.
    m->SetEscapeState(false);
    m->jumpCaller.nextTime = 0.0f;
    w.Step();
    ASSERT_TRUE(m->IsSliding());
    m->jumpCaller.nextTime = 1e9f;
    // The diver comes and goes within the slide, so the fish must look again when it ends and not
    // act on a remembered arrival.
    fish->OnPlayerGetInRange(diver);
    fish->OnPlayerGetOutRange(diver);
    w.StepSeconds(m->Configs()->SlideTime + 0.1);
    EXPECT_FALSE(m->IsEscaping()) << "gone before the slide ended";
}

namespace {

// The percent multiplies the base speed of 6 used in the test body; the rotation is expected as it
// stands.
struct SpeedCase {
    const char* name;
    bool escaping;
    bool turningBack;
    float percent;
    float rotation;
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class FishSpeeds : public MarineFixture, public ::testing::WithParamInterface<SpeedCase> {};

// The cases read each row of four as speed share and rotation for normal swimming, then the same
// pair for turning back. All values differ between states, so a wrong choice shows up in the
// speeds.
std::shared_ptr<FishMoverConfigs> Tuning() {
    auto c = std::make_shared<FishMoverConfigs>();
    c->FreeMoveConfig = {0.5f, 10.0f, 2.0f, 30.0f};
    c->LimitMoveConfig = {0.25f, 5.0f, 1.0f, 15.0f};
    c->EscapeMovePercent = 1.5f;
    c->EscapeRotationSpeed = 20.0f;
    return c;
}

} // namespace

TEST_P(FishSpeeds, FollowTheStateWithTurningBackWinning) {
    const SpeedCase c = GetParam();
    FishMover* m = w->CreateObject("Mover")->AddComponent<FishMover>();
    m->SetConfig(Tuning());
    m->Init(true);
    m->SetEscapeState(c.escaping);
    m->SetTurningBackState(c.turningBack);
    // The world is never stepped here, so the setters themselves have to refresh the speeds. With
    // both flags set, turning back wins: 6 * 2.0 = 12, not the escape's 6 * 1.5 = 9.
    EXPECT_FLOAT_EQ(m->moveSpeed, 6.0f * c.percent);
    EXPECT_FLOAT_EQ(m->rotationSpeed, c.rotation);
}

INSTANTIATE_TEST_SUITE_P(States, FishSpeeds,
                         ::testing::Values(SpeedCase{"Normal", false, false, 0.5f, 10.0f},
                                           SpeedCase{"Escaping", true, false, 1.5f, 20.0f},
                                           SpeedCase{"TurningBack", false, true, 2.0f, 30.0f},
                                           SpeedCase{"TurningBackWhileEscaping", true, true, 2.0f, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishMovement, ConfinedSpeedsAndAConfigRefreshReachEveryMover) {
    auto tuning = Tuning();
    FishMover* m = w->CreateObject("Mover")->AddComponent<FishMover>();
    m->SetConfig(tuning);
    m->Init(false);
    EXPECT_FLOAT_EQ(m->moveSpeed, 6.0f * 0.25f) << "a confined fish uses the limited set";
    // The mover shares this tuning object, so the edit reaches it without another SetConfig. The
    // speed follows once the change is announced, going from 1.5 to 6.
    tuning->LimitMoveConfig.BaseMoveSpeedPercent = 1.0f;
    GameManager::OnChangeFishConfig();
    EXPECT_FLOAT_EQ(m->moveSpeed, 6.0f);
}

TEST_F(FishMovement, SlidesOnlyWhenFreeAndLandingInsideTheArea) {
    FishPool* area = Area({0, -2, 0}, {40, 4, 40});
    auto tuning = std::make_shared<FishMoverConfigs>();
    // Sliding is allowed by the tuning, so the first refusal below can come only from being
    // confined.
    tuning->CanSlide = true;
    tuning->JumpDistance = 15.0f;
    engine::GameObject* g = w->CreateObject("Slider");
    FishMover* m = g->AddComponent<FishMover>();
    m->SetConfig(tuning);
    m->SetPool(area);
    m->Init(false);
    m->Active(true);
    EXPECT_FALSE(m->Slide(g->transform().Position())) << "confined fish never slide";

    m->Init(true);
    g->transform().SetPosition({10, -2, 0});
    // The box reaches x = 20. From x = 10 a slide of 15 toward +x would land at 25, outside;
    // turned round, it lands at -5, inside.
    g->transform().SetEulerAngles({0, 90, 0}); // facing +x: 15 ahead leaves the area
    const float nextJump = m->jumpCaller.nextTime;
    EXPECT_FALSE(m->Slide(g->transform().Position()));
    EXPECT_EQ(m->jumpCaller.nextTime, nextJump) << "a refused slide keeps its pacing";

    g->transform().SetEulerAngles({0, -90, 0});
    w.Step();
    EXPECT_TRUE(m->Slide(g->transform().Position()));
    EXPECT_TRUE(m->IsSliding());
    m->Active(false);
    EXPECT_FALSE(m->IsSliding()) << "switching off cuts the slide short";
}

TEST_F(FishMovement, AFishNeitherSeenNorNearSkipsItsWorkAndStaysHidden) {
    OnScreen(false);
    // The fixture's diver stands at (500, 0, 500), far beyond these ranges of 10.
    manager->xRange = manager->zRange = 10.0f;
    FishPool* area = Area({0, -2, 0}, {100, 4, 100});
    Fish* fish = SpawnFreeFish(Kind("clownfish"), area, {0, -2, 0});
    const glm::vec3 start = fish->transform().Position();
    w.StepSeconds(1.0);
    EXPECT_EQ(fish->transform().Position(), start) << "far from the diver and off screen: no work";
    EXPECT_FALSE(fish->main->ActiveSelf());

    // The straight distance is about 14, so the fish wakes only if x and z are each compared with
    // their own range and the limit itself counts as near.
    diver->transform().SetPosition({10, 0, -10}); // exactly at both range limits
    w.StepSeconds(1.0);
    EXPECT_NE(fish->transform().Position(), start);
    EXPECT_FALSE(fish->main->ActiveSelf()) << "near but off screen: it moves unseen";

    OnScreen(true);
    w.Step(10);
    EXPECT_TRUE(fish->main->ActiveSelf());
}

namespace {

// Horizontal distance from `p` to a swimmer's body line (fins behind him to head in front).
float FromSwimmer(const glm::vec3& p, const engine::Transform& diver) {
    glm::vec3 f = diver.Forward();
    glm::vec2 along = glm::normalize(glm::vec2(f.x, f.z));
    const glm::vec2 centre(diver.Position().x, diver.Position().z), at(p.x, p.z);
    const glm::vec2 back = centre - along * Fish::kSwimmerBehind;
    const float t = glm::clamp(glm::dot(at - back, along), 0.0f, Fish::kSwimmerBehind + Fish::kSwimmerAhead);
    return glm::distance(at, back + along * t);
}

struct ThroughCase {
    const char* name;
    float diverYaw;
    glm::vec3 fishOffset; // from the diver, in world axes
};

class FishAroundASwimmer : public MarineFixture, public ::testing::WithParamInterface<ThroughCase> {};

} // namespace

// Fish near a diver (fleeing him or being caught by him) never swim through his body, from
// whichever side they come, and one that starts inside him is out by the next frame.
TEST_P(FishAroundASwimmer, NeverSwimThroughHisBody) {
    FishPool* area = Area({0, -2, 0}, {200, 4, 200});
    diver->transform().SetPosition({0, -2, 0});
    diver->transform().SetEulerAngles({0, GetParam().diverYaw, 0});
    const glm::vec3 start = diver->transform().Position() + GetParam().fishOffset;
    Fish* fish = SpawnFreeFish(Kind("clownfish"), area, start);
    ASSERT_NE(fish, nullptr);
    fish->Mover()->StopSlide();
    fish->Mover()->jumpCaller.nextTime = 1e9f;
    // Heading straight for him.
    const glm::vec3 to = diver->transform().Position() - start;
    // Yaw 0 faces +z and 90 faces +x, hence atan2(x, z). For a start at +1.2 on x the way to him
    // is -x, giving -90 degrees.
    fish->transform().SetEulerAngles({0, glm::degrees(std::atan2(to.x, to.z)), 0});
    fish->Mover()->MoveToWard(diver->transform().Position());
    fish->OnPlayerGetInRange(diver);
    // One step runs before the first check, because a fish that starts inside him needs a frame to
    // get out.
    w.Step();
    for (int frame = 0; frame < 90; ++frame) {
        EXPECT_GE(FromSwimmer(fish->transform().Position(), diver->transform()), Fish::kSwimmerClearance - 1e-3f)
            << "frame " << frame;
        w.Step();
    }
}

// Offsets stay in world axes while the yaw turns the diver, so the same side of the world can be
// his flank, fins or head. The last case lies straight behind his centre on the body axis, where
// neither side is nearer to escape to.
INSTANTIATE_TEST_SUITE_P(FishMovement, FishAroundASwimmer,
                         ::testing::Values(ThroughCase{"FromTheSide", 0.0f, {1.2f, 0.0f, 0.0f}},
                                           ThroughCase{"AtHisFins", 90.0f, {-1.6f, 0.0f, 0.3f}},
                                           ThroughCase{"AtHisHead", 200.0f, {-0.2f, 0.0f, -1.4f}},
                                           ThroughCase{"StartingInsideHim", 45.0f, {0.1f, 0.0f, 0.1f}},
                                           ThroughCase{"OnHisSpine", 0.0f, {0.0f, 0.0f, -0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });
