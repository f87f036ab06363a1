#pragma once

#include "engine/core/Time.h"
#include "engine/services/FakeRemoteConfig.h"
#include "engine/services/ScriptedAdMediation.h"
#include "src/services/AdManager.h"
#include "src/services/GameServices.h"
#include "src/services/RemoteConfigManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ads_test {

/// A world whose ads are the scripted provider and whose remote values come from a fake
/// client; `Boot` makes the ad manager and waits for its first loads.
class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        auto scripted = std::make_unique<engine::ScriptedAdMediation>(w.world());
        ads = scripted.get();
        API::GameServices::Of(w.world()).ads = std::move(scripted);
        auto fake = std::make_unique<engine::FakeRemoteConfig>(w.world());
        remote = fake.get();
        API::GameServices::Of(w.world()).remoteConfig = std::move(fake);
    }

    static API::Ads::AdsSetting Settings() {
        API::Ads::AdsSetting s;
        s.SDK_KEY_MEDIATION = "test-key";
        s.REWARD_ID_MEDIATION = "rw";
        s.FULL_ID_MEDIATION = "in";
        s.BANNER_ID_MEDIATION = "bn";
        return s;
    }

    /// The ad manager with `setting` set on its object, started and stepped until its SDK is up.
    API::Ads::AdManager* Boot(const API::Ads::AdsSetting& setting = Settings()) {
        engine::GameObject* g = w->CreateObject("AdManager");
        g->SetActive(false);
        manager = g->AddComponent<API::Ads::AdManager>();
        manager->Setting = setting;
        g->SetActive(true);
        for (int i = 0; i < 10 && !manager->IsAdsInited(); ++i)
            w.Step();
        w.Step(); // the first loads answer
        return manager;
    }

    /// The remote-values manager too, so the ad settings can arrive remotely.
    void BootRemote() {
        remoteManager = w->CreateObject("RemoteConfigManager")->AddComponent<API::RemoteConfig::RemoteConfigManager>();
    }
    void StepUntilFetched() {
        for (int i = 0; i < 600 && !remoteManager->IsFetchedDatas(); ++i)
            w.Step();
    }

    static long long Frame() { return engine::Time::FrameCount(); }

    engine::test::TestWorld w;
    engine::ScriptedAdMediation* ads = nullptr;
    engine::FakeRemoteConfig* remote = nullptr;
    API::Ads::AdManager* manager = nullptr;
    API::RemoteConfig::RemoteConfigManager* remoteManager = nullptr;
};

} // namespace ads_test
