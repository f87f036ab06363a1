#pragma once

#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "src/data/DataManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {

/// A scene of the shipped content loaded as the game loads it: behind a saved-state manager whose
/// tables are read, kept across the load. Call after `UseShippedContent`, under
/// `ASSERT_NO_FATAL_FAILURE`.
inline void LoadBehindData(engine::test::TestWorld& w, DataManager*& data, const char* scene = "Map 0") {
    engine::InstallSceneLoader();
    engine::GameObject* managers = w->CreateObject("Managers");
    data = managers->AddComponent<DataManager>();
    w->DontDestroyOnLoad(managers);
    for (int i = 0; i < 120 && !data->IsLoadedDatas(); ++i)
        w.Step();
    ASSERT_TRUE(data->IsLoadedDatas());
    std::string error;
    ASSERT_TRUE(w->Scenes().LoadScene(scene, &error)) << error;
    w.Step(5);
}

} // namespace game::test
