/*
 * Checks movement and layout helpers by running real components in a small test world. The
 * Transformer cases start a jump, move or chase, step frames, then read the parent's position and
 * the child graphic's scale separately, so travel and visual pulse can be told apart. The later
 * cases cover child sorting, renderer switching, fixed rotation, random positions and list
 * helpers. Components act only while the world steps, so each expectation about motion must follow
 * a Step or StepSeconds call.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/AutoActiveRenderer.h"
#include "src/core/Extensions.h"
#include "src/core/FixedRotation.h"
#include "src/core/Transformer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

using namespace BrivoExtension::Common;

namespace {

/// A flying object with its visual on a child, as fish and money piles are built.
class TransformerTest : public ::testing::Test {
protected:
    // The mover sits on the parent and its graphic handle points at the child. A jump therefore
    // shifts the parent while the swelling shows only in the child's local scale.
    void SetUp() override {
        engine::GameObject* g = w->CreateObject("Fish");
        visual = w->CreateObject("Graphic", g);
        mover = g->AddComponent<Transformer>();
        mover->graphic.Reset(visual);
    }
    glm::vec3 Position() const { return mover->transform().Position(); }
    float GraphicScale() const { return visual->transform().LocalScale().x; }

    // mover and visual are plain pointers to objects created through w. GoogleTest builds a new
    // fixture for each test, so no motion carries over from one test to the next.
    engine::test::TestWorld w;
    Transformer* mover = nullptr;
    engine::GameObject* visual = nullptr;
};

} // namespace

TEST_F(TransformerTest, JumpArcsToTheTargetAndANewJumpCancelsTheOldFinish) {
    int first = 0, second = 0;
    mover->Jump({10, 0, 0}, 1.0f, 7.0f, [&] { ++first; });
    // Half of the one-second jump has passed, so the object is near the top of its arc. Both ends
    // lie at y = 0, which means any height seen here comes from the arc alone.
    w.StepSeconds(0.5);
    EXPECT_GT(Position().y, 3.0f) << "mid-arc the object is high above the straight line";
    EXPECT_GT(GraphicScale(), 1.05f) << "the graphic swells on the way";

    // This jump starts in mid-air while the graphic is still swollen. The scale check at the end
    // therefore also shows that cancelling a jump leaves no leftover size behind.
    mover->Jump({0, 0, 6}, 1.0f, 5.0f, [&] { ++second; });
    // The extra 0.1 seconds carry the jump past its one-second duration, so the finish has run by
    // the time the counters are read.
    w.StepSeconds(1.1);
    EXPECT_EQ(first, 0) << "a cancelled jump never finishes";
    EXPECT_EQ(second, 1);
    EXPECT_LT(glm::distance(Position(), glm::vec3(0, 0, 6)), 1e-3f);
    EXPECT_NEAR(GraphicScale(), 1.0f, 1e-3f);
    EXPECT_FALSE(mover->IsMoving());
}

TEST_F(TransformerTest, WorldMoveFinishesThenImpressesAndSetPositionKillsTheMove) {
    int finished = 0;
    mover->WorldMove({4, 0, 0}, 0.5f, [&] { ++finished; });
    // Half of the 0.5 second move is done, so linear travel from 0 to 4 gives x = 2. An eased
    // curve could also pass through the middle, but the tolerance leaves little room for a late
    // start.
    w.StepSeconds(0.25);
    EXPECT_NEAR(Position().x, 2.0f, 0.1f) << "linear travel";
    w.StepSeconds(0.3);
    EXPECT_EQ(finished, 1);
    // About 0.63 seconds have passed since the move began, roughly 0.13 after landing, which falls
    // inside the pulse. The next 0.3 seconds let it die away to normal size.
    w.StepSeconds(0.08);
    EXPECT_GT(GraphicScale(), 1.05f) << "the impress pulse follows the landing";
    w.StepSeconds(0.3);
    EXPECT_NEAR(GraphicScale(), 1.0f, 1e-3f);

    // The callback shares the counter with the first move. If SetPosition left this move running,
    // the following second would carry it past its end, changing both the position and the count.
    mover->WorldMove({-4, 0, 0}, 1.0f, [&] { ++finished; });
    w.StepSeconds(0.2);
    mover->SetPosition({1, 2, 3});
    w.StepSeconds(1.0);
    EXPECT_EQ(Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(finished, 1);
}

TEST_F(TransformerTest, ChaseJumpRisesThenLandsOnAMovingTargetAndShrinksNearIt) {
    engine::GameObject* bag = w->CreateObject("Bag");
    bag->transform().SetPosition({6, 1, 0});
    // The motion settings are static and so shared by every Transformer. Setting the default
    // values here keeps the expected height, landing distance and final scale independent of
    // settings made elsewhere.
    Transformer::SetCollectFishMotion({});
    int landed = 0;
    float peak = 0.0f;
    mover->Jump(bag->transform(), [&] { ++landed; });
    // The loop ends at the first landing. The limit of 600 frames stops a chase that never arrives
    // from hanging the test, and the ASSERT below then reports it.
    for (int i = 0; i < 600 && !landed; ++i) {
        // The target moves before each step, by 2 units a second along z, so a chase that aimed
        // only at the starting point would miss it.
        bag->transform().Translate({0, 0, 2.0f * w.FrameDelta()}, true); // the diver walks on
        w.Step();
        peak = std::max(peak, Position().y);
    }
    ASSERT_EQ(landed, 1);
    EXPECT_GT(peak, 11.5f) << "the arc climbs to the configured height first";
    EXPECT_LT(glm::distance(Position(), bag->transform().Position()), 0.5f + 0.3f);
    EXPECT_FLOAT_EQ(mover->transform().LocalScale().x, 0.5f) << "shrunk to half size near the bag";
    w.Step(5);
    EXPECT_EQ(landed, 1) << "the chase ends with its finish";

    // A bag that disappears mid-flight ends the chase without a finish.
    mover->transform().SetPosition({0, 0, 0});
    // The same counter is used again, so a finish after the bag is gone would raise it to 2. Three
    // frames run first to make sure the chase is under way when its target is destroyed.
    mover->Jump(bag->transform(), [&] { ++landed; });
    w.Step(3);
    w->Destroy(bag);
    w.Step(120);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(mover->IsMoving());
}

namespace {

// One row of the layout table: the expected local x of three children, in child order, at a
// spacing of 2.
struct SortCase {
    const char* name;
    SortMode mode;
    std::vector<float> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// SortCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class SortChildTest : public ::testing::TestWithParam<SortCase> {};

} // namespace

TEST_P(SortChildTest, ChildrenAreLaidOutFromTheModesStart) {
    engine::test::TestWorld w;
    engine::GameObject* row = w->CreateObject("Row");
    // The children all start at x = 9, which no mode expects, so a child the sort skipped would be
    // noticed. Their y values of 1, 2 and 3 show whether the order or the other coordinates were
    // disturbed.
    for (int i = 0; i < 3; ++i)
        w->CreateObject("Child", row)->transform().SetLocalPosition({9.0f, 1.0f + i, 5.0f});
    SortChildByX(row->transform(), GetParam().mode, 2.0f);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 p = row->transform().GetChild(i)->LocalPosition();
        EXPECT_FLOAT_EQ(p.x, GetParam().expected[std::size_t(i)]) << "child " << i;
        EXPECT_EQ(p.y, 1.0f + i) << "other coordinates stay";
        EXPECT_EQ(p.z, 5.0f);
    }
}

// With three children and a spacing of 2 the row is 4 wide. First starts at 0, Middle at -4 / 2 =
// -2 and Last at -4, and each then adds 2 per child. The generator's names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, SortChildTest,
                         ::testing::Values(SortCase{"First", SortMode::First, {0, 2, 4}},
                                           SortCase{"Middle", SortMode::Middle, {-2, 0, 2}},
                                           SortCase{"Last", SortMode::Last, {-4, -2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoActiveRendererTest, RendererComesBackOnOnceSeenAgain) {
    engine::test::TestWorld w;
    engine::GameObject* camObject = w->CreateObject("Camera");
    // From z = -10 the unrotated camera looks along +z at the object in the origin. A half turn
    // about y puts the object behind it.
    camObject->transform().SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<engine::Camera>();
    engine::GameObject* thing = w->CreateObject("Thing");
    auto* mesh = thing->AddComponent<engine::MeshRenderer>();
    engine::MeshShape box;
    mesh->SetShape(box);
    thing->AddComponent<AutoActiveRenderer>()->_renderer.Reset(mesh);

    w.Step();
    EXPECT_TRUE(mesh->Enabled());
    camera->transform().SetEulerAngles({0, 180, 0}); // look away
    w.Step();
    EXPECT_FALSE(mesh->Enabled());
    camera->transform().SetEulerAngles({0, 0, 0});
    // The mesh is disabled when this step begins, so being seen again has to be detected without
    // the renderer being on.
    w.Step();
    EXPECT_TRUE(mesh->Enabled()) << "switched off by being unseen, it must not stay off";
}

TEST(FixedRotationTest, WorldRotationHoldsWhateverTheParentDoes) {
    engine::test::TestWorld w;
    engine::GameObject* parent = w->CreateObject("Boat");
    engine::GameObject* label = w->CreateObject("Label", parent);
    label->AddComponent<FixedRotation>()->worldRotation = {30, 0, 0};
    parent->transform().SetEulerAngles({0, 90, 15});
    // The component corrects the rotation while the world steps, so the parent must be turned
    // before this and the label read after it.
    w.Step();
    const glm::quat expected = engine::Transform::EulerToQuat({30, 0, 0});
    // A quaternion and its negative describe the same rotation, so the absolute dot product of two
    // unit quaternions is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(label->transform().Rotation(), expected)), 1.0f, 1e-5f);
}

TEST(ExtensionsTest, RandomPositionInSphereLiesExactlyAtTheRange) {
    engine::test::TestWorld w;
    engine::Random::InitState(3);
    engine::GameObject* node = w->CreateObject("Spawner");
    node->transform().SetPosition({2, 3, 4});
    // The 45 degree turn makes the node's forward differ from the world z axis, so using the wrong
    // one would fail the last check.
    node->transform().SetEulerAngles({0, 45, 0});
    bool leftTheForwardLine = false;
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 p = GetRandomPositionInSphere(node->transform(), 5.0f, true, true, false);
        EXPECT_NEAR(glm::distance(p, node->transform().Position()), 5.0f, 1e-3f);
        // A single random direction may fall close to forward, so it is enough that one of the 50
        // strays by more than 0.5. The fixed seed keeps the sequence repeatable.
        leftTheForwardLine |=
            glm::distance(p, node->transform().Position() + node->transform().Forward() * 5.0f) > 0.5f;
    }
    EXPECT_TRUE(leftTheForwardLine);
    // With all three flags off nothing is random: the point is exactly the range, 2, along the
    // node's forward.
    const glm::vec3 straight = GetRandomPositionInSphere(node->transform(), 2.0f, false, false, false);
    EXPECT_LT(glm::distance(straight, node->transform().Position() + node->transform().Forward() * 2.0f), 1e-4f);
}

TEST(ExtensionsTest, ListHelpersAnswerEmptyListsWithNothingAndCompareByIdentity) {
    std::vector<int> none;
    EXPECT_EQ(RandomElement(none), 0);
    EXPECT_EQ(PopRandomElement(none), 0);
    EXPECT_EQ(PopLastElement(none), 0);
    std::vector<int> some{1, 2, 3};
    EXPECT_EQ(PopLastElement(some), 3);
    // Only 1 and 2 are left here. As the values are distinct, the survivor differing from the
    // popped value proves that the returned element is the one removed.
    const int popped = PopRandomElement(some);
    EXPECT_EQ(some.size(), 1u);
    EXPECT_NE(some[0], popped);

    engine::test::TestWorld w;
    engine::GameObject* a = w->CreateObject("A");
    engine::GameObject* b = w->CreateObject("B");
    std::vector<engine::GameObject*> list;
    AddUniqueComponent(list, a);
    AddUniqueComponent(list, a);
    AddUniqueComponent(list, b);
    EXPECT_EQ(list.size(), 2u);
    // AddUniqueComponent refused the second a, so the duplicate is pushed directly. The list is
    // now {a, b, a}, and one removal must take out both copies.
    list.push_back(a);
    RemoveComponent(list, a);
    EXPECT_EQ(list, std::vector<engine::GameObject*>{b}) << "every element of that identity goes";
    RemoveComponent(list, b->InstanceId());
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(ContainComponent(list, b));
}
