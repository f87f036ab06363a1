#pragma once

#include "engine/assets/ObjectIO.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/render/Screen.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>

/// The first map as shipped, loaded and settled, with its navigation mesh: what bots walk on.
class ShippedMapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::test::UseShippedContent();
        engine::Screen::SetSize({1280, 720});
        engine::InstallSceneLoader();
        std::string error;
        ASSERT_TRUE(w->Scenes().LoadScene("Map 0", &error)) << error;
        w.Step(5);
        nav = w->GetSystem<engine::NavMeshWorld>();
        ASSERT_TRUE(nav && nav->HasMesh());
    }

    /// A complete walkable path between two points (both within 0.5 of the mesh).
    bool Walkable(const glm::vec3& from, const glm::vec3& to) {
        engine::NavMeshPath path;
        return nav->CalculatePath(from, to, engine::NavArea::WalkableMask, path) &&
               path.status == engine::NavPathStatus::Complete &&
               glm::distance(glm::vec2(path.corners.back().x, path.corners.back().z), glm::vec2(to.x, to.z)) < 0.5f;
    }

    engine::test::TestWorld w;
    engine::NavMeshWorld* nav = nullptr;
};
