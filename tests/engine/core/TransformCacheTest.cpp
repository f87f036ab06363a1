/*
 * Checks remembered answers against ones worked out afresh: world matrices after changes to the
 * hierarchy, and component lookups after components come and go. The parameterized test reads all
 * matrices so that they are cached, makes one change, then compares each object with the product
 * of local matrices up its parent chain. The lookup test asks before there is anything to find, so
 * a remembered miss has to give way as well.
 */
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// What the world matrix must be: every local matrix up the chain, built afresh.
glm::mat4 FromRoot(const Transform& t) {
    glm::mat4 m = t.LocalMatrix();
    // Each parent goes on the left, so the leaf ends as root * parent * child * leaf.
    // LocalToWorldMatrix is never read here, so a stale one cannot slip into the expected value.
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        m = p->LocalMatrix() * m;
    return m;
}

void ExpectNear(const glm::mat4& got, const glm::mat4& want, const char* what) {
    // glm indexes the column first, and the message prints column, then row. The tolerance absorbs
    // rounding from multiplying in a different order.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

// Root -> Parent -> Child -> Leaf, plus a second root to move things under.
class TransformCacheTest : public ::testing::Test {
public:
    void SetUp() override {
        root = world->CreateObject("Root");
        parent = world->CreateObject("Parent", root);
        child = world->CreateObject("Child", parent);
        leaf = world->CreateObject("Leaf", child);
        other = world->CreateObject("Other");
        root->transform().SetPosition({1, 2, 3});
        parent->transform().SetLocalEulerAngles({0, 30, 0});
        child->transform().SetLocalPosition({0, 0, 4});
        // This scale also stretches what hangs below: the leaf's local offset of 1 puts it 2 units
        // from the child. Turns, scales and offsets sit on different levels so that a level left
        // out shows in the leaf.
        child->transform().SetLocalScale({2, 2, 2});
        leaf->transform().SetLocalPosition({1, 0, 0});
        other->transform().SetPosition({-5, 0, 0});
        other->transform().SetEulerAngles({0, 0, 45});
    }
    // Every matrix read, so each is cached before the change under test.
    void ReadAll() {
        for (GameObject* g : {root, parent, child, leaf, other})
            (void)g->transform().LocalToWorldMatrix();
    }
    test::TestWorld world;
    GameObject *root = nullptr, *parent = nullptr, *child = nullptr, *leaf = nullptr, *other = nullptr;
};

// One edit to the hierarchy, run between caching and checking. The function receives the fixture
// itself, so the fixture's members have to be public.
struct ChangeCase {
    const char* name;
    std::function<void(TransformCacheTest&)> change;
};

class TransformCacheChanges : public TransformCacheTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(TransformCacheChanges, ChildrenFollowWhatChangedAboveThem) {
    // Without this the matrices would first be computed after the change, and a cache that failed
    // to notice the change would still pass.
    ReadAll();
    GetParam().change(*this);
    for (GameObject* g : {root, parent, child, leaf, other}) {
        ExpectNear(g->transform().LocalToWorldMatrix(), FromRoot(g->transform()), g->Name().c_str());
        // The fourth column of a world matrix is its translation, so Position must agree with it.
        EXPECT_NEAR(glm::distance(g->transform().Position(), glm::vec3(FromRoot(g->transform())[3])), 0.0f, 1e-4f)
            << g->Name();
    }
    // The rotation read from the cache agrees with the matrix: forward is its third column.
    glm::vec3 forward = glm::normalize(glm::vec3(FromRoot(leaf->transform())[2]));
    // Normalizing takes out the scale, which would otherwise make the column longer than a unit
    // vector, for instance 2 long under the child's starting scale.
    EXPECT_NEAR(glm::distance(leaf->transform().Forward(), forward), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformCacheChanges,
    ::testing::Values(ChangeCase{"MoveRoot",
                                 [](auto& t) {
                                     t.root->transform().SetPosition({9, -1, 0});
                                 }},
                      ChangeCase{"RotateParent",
                                 [](auto& t) {
                                     t.parent->transform().Rotate({10, 20, 0});
                                 }},
                      ChangeCase{"ScaleChild",
                                 [](auto& t) {
                                     t.child->transform().SetLocalScale({1, 3, 1});
                                 }},
                      ChangeCase{"MoveTwiceBeforeReading",
                                 [](auto& t) {
                                     // Edits pile up with no read between them, so the last one
                                     // must win: the root ends at (0, 0, 7), not (4, 0, 0), and
                                     // the parent's own move must count too.
                                     t.root->transform().SetPosition({4, 0, 0});
                                     t.parent->transform().SetLocalPosition({0, 1, 0});
                                     t.root->transform().SetPosition({0, 0, 7});
                                 }},
                      ChangeCase{"ReparentKeepingPose", [](auto& t) { t.child->SetParent(t.other, true); }},
                      ChangeCase{"ReparentKeepingLocal", [](auto& t) { t.child->SetParent(t.other, false); }},
                      ChangeCase{"ToSceneRootKeepingLocal", [](auto& t) { t.child->SetParent(nullptr, false); }},
                      ChangeCase{"MoveNewParentAfterReparent",
                                 [](auto& t) {
                                     // Reading the leaf after the reparent caches it under the new
                                     // parent, so the move that follows has to reach it through
                                     // the new link.
                                     t.child->SetParent(t.other, false);
                                     (void)t.leaf->transform().LocalToWorldMatrix();
                                     t.other->transform().SetPosition({0, 10, 0});
                                 }},
                      ChangeCase{"OldParentMovesWithoutTakingTheChild",
                                 [](auto& t) {
                                     // The leaf is cached again after it has left the old parent.
                                     // FromRoot follows the current parents, so any trace of the
                                     // move to x = 50 in the leaf would fail the comparison.
                                     t.child->SetParent(t.other, true);
                                     (void)t.leaf->transform().LocalToWorldMatrix();
                                     t.parent->transform().SetPosition({50, 0, 0});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformCacheTest, ReparentKeepingPoseLeavesTheWorldMatrixWhereItWas) {
    glm::mat4 before = leaf->transform().LocalToWorldMatrix();
    child->SetParent(other, true);
    // Compared with the matrix from before, not with FromRoot: a reparent that worked out wrong
    // local values would still agree with FromRoot.
    ExpectNear(leaf->transform().LocalToWorldMatrix(), before, "leaf after reparent");
}

TEST_F(TransformCacheTest, AdoptedObjectTakesItsNewParentsPose) {
    // Built on its own and owned by this pointer until AddChild takes it over. After the move
    // loose is empty, so the test goes on with the pointer AddChild returned.
    auto loose = std::make_unique<GameObject>("Loose");
    loose->transform().SetLocalPosition({0, 0, 1});
    (void)loose->transform().LocalToWorldMatrix(); // cached as a root
    GameObject* adopted = leaf->AddChild(std::move(loose));
    ExpectNear(adopted->transform().LocalToWorldMatrix(), FromRoot(adopted->transform()), "adopted");
}

// Not related to Behaviour, so a CachedProbe holds it as a second base, usually at another address
// than the start of the object. A lookup that kept one untyped pointer for both questions would
// hand back the wrong one.
struct ICachedProbe {
    virtual ~ICachedProbe() = default;
};
class CachedProbe : public Behaviour, public ICachedProbe {};
class Other : public Behaviour {};

TEST(ComponentLookupTest, KeptAnswersFollowAddedAndDestroyedComponents) {
    test::TestWorld world;
    GameObject* g = world->CreateObject("G");
    EXPECT_EQ(g->GetComponent<CachedProbe>(), nullptr);
    EXPECT_EQ(g->GetComponent<ICachedProbe>(), nullptr); // misses are kept too
    // An unrelated component goes in first, so the probe is not simply the first one in the
    // object.
    g->AddComponent<Other>();
    CachedProbe* p = g->AddComponent<CachedProbe>();
    EXPECT_EQ(g->GetComponent<CachedProbe>(), p);
    EXPECT_EQ(g->GetComponent<ICachedProbe>(), static_cast<ICachedProbe*>(p))
        << "an interface answer points at its own base";
    EXPECT_NE(g->GetComponent<Other>(), nullptr);

    // After the step both the class and the interface answer must be gone. Either one, if kept,
    // would point at a destroyed component.
    world->Destroy(p);
    world.Step();
    EXPECT_EQ(g->GetComponent<CachedProbe>(), nullptr);
    EXPECT_EQ(g->GetComponent<ICachedProbe>(), nullptr);
    // The lookups just above found nothing again, so this addition has to replace a fresh miss and
    // not return the old probe.
    CachedProbe* again = g->AddComponent<CachedProbe>();
    EXPECT_EQ(g->GetComponent<ICachedProbe>(), static_cast<ICachedProbe*>(again));
}

} // namespace
