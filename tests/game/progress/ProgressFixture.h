#pragma once

#include "engine/core/World.h"
#include "src/data/DataIdentifier.h"
#include "src/data/GameAnalytics.h"
#include "src/progress/LockedFeature.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

/// Stands in for a buy zone: its set-up (run from an unlocked predecessor) shows it.
class ShowOnSetUpFeature : public LockedFeature {
protected:
    void SetUpState() override {
        Show(false);
        LockedFeature::SetUpState();
    }
};

/// A world with locked features made by hand and the analytics events they log.
class ProgressFixture : public ::testing::Test {
protected:
    ProgressFixture() {
        analyticsSub = GameAnalytics::OnLogEvent.Subscribe(
            [this](const std::string& name, const GameAnalytics::Params&) { events.push_back(name); });
    }

    /// A feature saved under "id" + name, in `w` or in another (reloaded) world.
    template <class T = LockedFeature> T* Feature(const std::string& name, engine::test::TestWorld* in = nullptr) {
        engine::GameObject* g = (in ? *in : w)->CreateObject(name);
        g->AddComponent<DataIdentifier>()->UniqueID = "id" + name;
        return g->AddComponent<T>();
    }
    static void Depends(LockedFeature* parent, std::vector<LockedFeature*> dependants) {
        for (auto* d : dependants)
            parent->unlockFeatures.emplace_back(d);
    }
    void Save(const std::string& name, int value) { w.prefs().SetInt("IS_UNLOCK_BUY_ZONEid" + name, value); }
    static bool Shown(LockedFeature* f) { return f->gameObject().ActiveSelf(); }

    engine::test::TestWorld w;
    std::vector<std::string> events;
    engine::Subscription analyticsSub;
};
