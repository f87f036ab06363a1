/*
 * Exercises object pooling and the service registry. Objects are cloned from an inactive template,
 * handed out under a parent or at a position, and returned either by hand or by a timer. The pool
 * keeps returned objects in a queue under the template's name, so the order of returns decides
 * which instance comes out next.
 */
#include "engine/assets/TypeBuilder.h"
#include "src/core/CoreTypes.h"
#include "src/core/PoolObjects.h"
#include "src/core/ServiceLocator.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace BrivoExtension::Common;

namespace {

// Shared by all tests in the process, so the fixture clears it before each one.
std::vector<std::string> g_events;

class Coin : public RecylableObject {
public:
    void OnSpawn() override {
        // The parent is recorded before the base method runs, so the entry shows where the object
        // hung when the pool called OnSpawn.
        g_events.push_back("spawn parent=" +
                           (gameObject().Parent() ? gameObject().Parent()->Name() : std::string("-")));
        RecylableObject::OnSpawn();
    }
};

class Audio : public Service {};

struct PoolTest : ::testing::Test {
    PoolTest() {
        RegisterCoreTypes();
        // The fixture is built once per test, so these registrations are repeated within one
        // process and must tolerate that.
        engine::RegisterComponent<Coin>("TestCoin").Base<RecylableObject>();
        g_events.clear();
        pool = world->CreateObject("Pool")->AddComponent<PoolObjects>();
        auto tpl = std::make_unique<engine::GameObject>("Coin");
        // The delay is set on the template so that spawned copies carry it. It has an effect only
        // once isAutoRecyle is turned on as well.
        tpl->AddComponent<Coin>()->timeAutoRecyle = 1.0f;
        tpl->SetActive(false);
        templateCoin = world->Adopt(std::move(tpl))->GetComponent<Coin>();
        holder = world->CreateObject("Holder");
        holder->transform().SetPosition({5, 0, 0});
    }
    // Declared first, so it exists before the constructor body fills in the plain pointers below,
    // which refer to objects living in it.
    engine::test::TestWorld world;
    PoolObjects* pool;
    Coin* templateCoin;
    engine::GameObject* holder;
};

} // namespace

TEST_F(PoolTest, ReusesReturnedObjectsFirstInFirstOut) {
    Coin* a = pool->SpawnObject(templateCoin, &holder->transform());
    Coin* b = pool->SpawnObject(templateCoin, &holder->transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "nothing returned in between: two instances";
    EXPECT_EQ(a->PoolName(), "Coin");
    a->Recyle();
    b->Recyle();
    EXPECT_EQ(pool->IdleCount("Coin"), 2u);
    EXPECT_FALSE(a->gameObject().ActiveSelf());
    EXPECT_EQ(a->gameObject().Parent(), &pool->gameObject());
    // The queue holds a, then b, so a comes back first. A stack would return b here.
    EXPECT_EQ(pool->SpawnObject(templateCoin, &holder->transform()), a);
    EXPECT_EQ(pool->SpawnObject(templateCoin, &holder->transform()), b);
}

TEST_F(PoolTest, SpawnFormsSetThePoseOnlyAsTheyPrescribe) {
    Coin* a = pool->SpawnObject(templateCoin, &holder->transform());
    EXPECT_EQ(a->transform().Position(), glm::vec3(5, 0, 0)) << "local zero under the parent";
    a->transform().SetPosition({1, 2, 3});
    // Returning moves the object from the holder to the pool. Its world position must survive the
    // change of parent, so the local position is not simply carried across.
    a->Recyle();
    EXPECT_EQ(a->transform().Position(), glm::vec3(1, 2, 3)) << "a returned object keeps its world pose";
    Coin* again = static_cast<Coin*>(pool->SpawnObject(templateCoin, glm::vec3(7, 0, 0)));
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->gameObject().Parent(), &pool->gameObject()) << "the position form does not re-parent";
    EXPECT_EQ(again->transform().Position(), glm::vec3(7, 0, 0));
    EXPECT_EQ(g_events.back(), "spawn parent=Pool") << "OnSpawn runs before the spawn form places the object";
}

TEST_F(PoolTest, RecyleIsIdempotentAndAnEarlyReturnCancelsTheAutoReturn) {
    // Set on the template before spawning, so the copy starts its one-second delay when it is
    // spawned.
    templateCoin->isAutoRecyle = true;
    Coin* a = pool->SpawnObject(templateCoin, &holder->transform());
    a->Recyle();
    a->Recyle();
    EXPECT_EQ(pool->IdleCount("Coin"), 1u);
    // Two seconds pass the delay of the first spawn. A timer still running after the early return
    // would act on an idle object here.
    world.StepSeconds(2.0);
    EXPECT_EQ(pool->IdleCount("Coin"), 1u) << "never queued twice";

    Coin* b = pool->SpawnObject(templateCoin, &holder->transform());
    EXPECT_EQ(b, a);
    world.StepSeconds(0.5);
    // IsAvailable is true while the object is out in use and false once it is back in the pool. At
    // 0.5 seconds the new delay is still running, and at 1.1 it has ended.
    EXPECT_TRUE(b->IsAvailable());
    world.StepSeconds(0.6);
    EXPECT_FALSE(b->IsAvailable()) << "returns itself after its delay";
}

TEST_F(PoolTest, ServiceRegistryAnswersByType) {
    EXPECT_EQ(ServiceLocator::Instance()->GetService<Audio>(false), nullptr);
    try {
        // The flag picks how a missing service is reported: false gives null, true throws a
        // runtime_error naming the type.
        ServiceLocator::Instance()->GetService<Audio>(true);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not yet registered for (anonymous namespace)::Audio service");
    }
    // Adding the component is enough to register it, with no explicit call. Destroying its object
    // removes the entry again, so the registry does not keep a dangling pointer.
    Audio* audio = world->CreateObject("Audio")->AddComponent<Audio>();
    EXPECT_TRUE(ServiceLocator::Instance()->IsRegistered<Audio>());
    EXPECT_EQ(ServiceLocator::Instance()->GetService<Audio>(true), audio);
    EXPECT_EQ(ServiceLocator::Instance()->gameObject().Name(), "[Brivo Extension] ServiceLocator");
    world->DestroyImmediate(&audio->gameObject());
    EXPECT_FALSE(ServiceLocator::Instance()->IsRegistered<Audio>());
}
