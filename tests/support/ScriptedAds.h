#pragma once

#include "engine/core/GameObject.h"
#include "engine/services/ScriptedAdMediation.h"
#include "src/game/GameManager.h"
#include "src/services/AdManager.h"
#include "src/services/GameServices.h"
#include "tests/support/TestWorld.h"

#include <memory>

namespace test_support {

/// A scripted ad provider under a ready ad manager, and a game manager that allows ads: what a
/// screen that plays rewarded videos needs. The provider decides how each video ends.
inline engine::ScriptedAdMediation* BootScriptedAds(engine::test::TestWorld& w) {
    auto scripted = std::make_unique<engine::ScriptedAdMediation>(w.world());
    engine::ScriptedAdMediation* raw = scripted.get();
    API::GameServices::Of(w.world()).ads = std::move(scripted);
    engine::GameObject* g = w->CreateObject("AdManager");
    g->SetActive(false);
    auto* ads = g->AddComponent<API::Ads::AdManager>();
    ads->Setting.SDK_KEY_MEDIATION = "test-key";
    ads->Setting.REWARD_ID_MEDIATION = "rw";
    ads->Setting.FULL_ID_MEDIATION = "in";
    ads->Setting.BANNER_ID_MEDIATION = "bn";
    g->SetActive(true);
    for (int i = 0; i < 10 && !ads->IsAdsInited(); ++i)
        w.Step();
    w.Step(); // the first loads answer
    w->CreateObject("GameManager")->AddComponent<GameManager>();
    return raw;
}

} // namespace test_support
