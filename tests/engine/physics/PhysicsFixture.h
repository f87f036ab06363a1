/*
 * Gives the physics tests one world, shortcuts that create objects with colliders, and a text log
 * of trigger callbacks. The helpers return plain pointers to objects created in that world.
 * Objects made by Recorded write into the shared log as callbacks arrive, and TakeLog hands over
 * what has gathered and empties it, so a test can compare the events of one step at a time.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

/// Writes "<receiver> enter|stay|exit <other>" for each trigger callback its object gets.
class TriggerRecorder : public Component {
public:
    // The list is borrowed, so it has to outlive the component and stay at the same address.
    explicit TriggerRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* kind, Collider& other) {
        log_->push_back(gameObject().Name() + " " + kind + " " + other.gameObject().Name());
    }
    std::vector<std::string>* log_;
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Controller };

class PhysicsFixture : public ::testing::Test {
protected:
    // Before the world: tearing the world down still sends trigger exits into it.
    std::vector<std::string> log;
    TestWorld w;
    // Members are built in declaration order, so this must stay after w, which it reads from.
    PhysicsWorld& physics = PhysicsWorld::Of(w.world());

    GameObject* Object(const std::string& name, const glm::vec3& position, int layer = 0) {
        GameObject* g = w->CreateObject(name);
        g->SetLayer(layer);
        g->transform().SetPosition(position);
        return g;
    }
    GameObject* Recorded(const std::string& name, const glm::vec3& position, int layer = 0) {
        GameObject* g = Object(name, position, layer);
        g->AddComponent<TriggerRecorder>(&log);
        return g;
    }
    /// A shape about one unit across around the object's origin.
    static Collider* AddShape(GameObject* g, ShapeKind kind, bool trigger) {
        // Each kind needs a case below: c is written through after the switch and would still be
        // null for a kind without one.
        Collider* c = nullptr;
        switch (kind) {
        case ShapeKind::Box:
            c = g->AddComponent<BoxCollider>();
            break;
        case ShapeKind::Sphere:
            c = g->AddComponent<SphereCollider>();
            break;
        case ShapeKind::Capsule:
            c = g->AddComponent<CapsuleCollider>();
            break;
        case ShapeKind::Controller:
            c = g->AddComponent<CharacterController>();
            break;
        case ShapeKind::Mesh: {
            auto* m = g->AddComponent<MeshCollider>();
            m->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 1, 2, 0, 2, 3});
            c = m;
            break;
        }
        }
        c->isTrigger = trigger;
        return c;
    }
    /// A solid box from `min` to `max` in world space.
    BoxCollider* Block(const std::string& name, const glm::vec3& min, const glm::vec3& max, int layer = 0) {
        // The object sits at the box's middle, so the collider needs no offset: x from -10 to 0
        // gives position -5 and size 10. No part of min may exceed that of max, or the size turns
        // negative.
        GameObject* g = Object(name, (min + max) * 0.5f, layer);
        auto* b = g->AddComponent<BoxCollider>();
        b->size = max - min;
        return b;
    }
    // The exchange empties the vector in place, so the pointers held by recorders stay valid.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
};

} // namespace engine::test
