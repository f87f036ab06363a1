#pragma once

#include "engine/core/GameObject.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::test {

// A 40×40 floor centred on the origin, cut by a wall along x = 0 that leaves a gap at the far
// end (z from 14 to 20). Optionally a sea strip joins the floor on its +x edge.
inline constexpr float kWallHalfThickness = 0.5f;
inline constexpr float kGapStart = 14.0f;

inline NavGeometry FloorWithWall(bool withSea = false) {
    NavGeometry g;
    g.AddQuad({-20, -20}, {20, 20}, 0.0f, NavArea::Walkable);
    float wallLength = kGapStart + 20.0f;
    g.AddBox({0, 1.0f, -20.0f + wallLength / 2}, {kWallHalfThickness, 1.0f, wallLength / 2}, glm::quat(1, 0, 0, 0),
             NavArea::NotWalkable);
    if (withSea) g.AddQuad({20, -20}, {30, 20}, 0.0f, NavArea::Sea);
    return g;
}

inline NavMeshSettings FixtureSettings() {
    NavMeshSettings s;
    s.agentRadius = 0.5f;
    s.cellSize = 0.25f;
    s.tileSize = 32;
    return s;
}

/// A world with the fixture baked and helpers to place agents.
class NavWorldTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(nav().Bake(FloorWithWall(), FixtureSettings())); }

    NavMeshWorld& nav() { return NavMeshWorld::Of(w.world()); }

    NavMeshAgent* SpawnAgent(const glm::vec3& at, const std::string& name = "Agent") {
        GameObject* g = w->CreateObject(name);
        g->transform().SetPosition(at);
        return g->AddComponent<NavMeshAgent>();
    }

    /// Steps until `done` holds or `seconds` pass; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        int frames = static_cast<int>(seconds / w.FrameDelta());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }

    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    TestWorld w;
};

} // namespace engine::test
