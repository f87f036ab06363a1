#include "src/game/OccluderFader.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/npc/ShippedMapFixture.h"

#include <gtest/gtest.h>

using OccluderFaderMapTest = ShippedMapFixture;

// The entrance arch stands high over the door, so from the camera it hides a diver just
// inside the hall from the knees down: it has to fade although his chest is in sight.
TEST_F(OccluderFaderMapTest, EntranceArchFadesOverADiverJustInside) {
    engine::GameObject* diver = w->Find("Island/Player");
    engine::GameObject* sign = w->Find("Island/Aquarium/Sign");
    ASSERT_TRUE(diver && sign);
    auto* arch = sign->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(arch);

    diver->transform().SetPosition({-7.0f, 0.1f, -2.0f});
    w.Step(60);
    EXPECT_TRUE(arch->material.transparent);

    diver->transform().SetPosition({-7.0f, 0.1f, 4.0f});
    w.Step(60);
    EXPECT_FALSE(arch->material.transparent) << "solid again once the diver is deep in the hall";
}
