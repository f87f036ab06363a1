/*
 * Checks what the player sees of a practice advert and what answer the game gets back. The fixture
 * installs a provider with short times, adds the screen, then starts an AdManager over both. Tests
 * ask the manager for an advert, step the world by hand, read the screen and press buttons found
 * by path, so time moves only when a test steps it.
 */
#include "src/services/PracticeAdScreen.h"
#include "engine/services/PracticeAdMediation.h"
#include "engine/ui/Button.h"
#include "src/services/AdManager.h"
#include "src/services/GameServices.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using API::Ads::AdManager;
using API::Ads::PracticeAdScreen;

namespace {

/// The ad manager over the practice provider, with its screen.
class PracticeAdScreenTest : public ::testing::Test {
protected:
    PracticeAdScreenTest() {
        engine::PracticeAdMediation::Settings s;
        s.rewardedSeconds = 3.0f;
        s.skipSeconds = 1.0f;
        API::GameServices::Of(w.world()).ads = std::make_unique<engine::PracticeAdMediation>(w.world(), s);
        screen = w->CreateObject("PracticeAdScreen")->AddComponent<PracticeAdScreen>();
        auto* g = w->CreateObject("AdManager");
        // Kept inactive while the keys are filled in, so the manager does not start with empty
        // settings.
        g->SetActive(false);
        manager = g->AddComponent<AdManager>();
        manager->Setting.SDK_KEY_MEDIATION = "k";
        manager->Setting.REWARD_ID_MEDIATION = "rw";
        manager->Setting.IsBannerInStart = false;
        g->SetActive(true);
        w.Step(4);
    }
    void Show() {
        ASSERT_TRUE(manager->IsRewardedReady());
        manager->ShowRewardedVideo("upgrade", [this](bool r) { answer = r; });
        w.Step(2);
    }
    engine::Button* CloseButton() {
        engine::GameObject* g = w->Find("PracticeAdScreen/PracticeAdCanvas/Backdrop/Card/Close");
        // Null means missing or hidden, itself or through a parent, so one check covers both.
        return g && g->ActiveInHierarchy() ? g->GetComponent<engine::Button>() : nullptr;
    }

    engine::test::TestWorld w{0.1f};
    PracticeAdScreen* screen = nullptr;
    AdManager* manager = nullptr;
    // Empty until the callback runs, which tells an unanswered advert from one answered with
    // false.
    std::optional<bool> answer;
};

TEST_F(PracticeAdScreenTest, CountsDownOffersCloseAfterTheSkipTimeAndPaysOnlyAtTheEnd) {
    EXPECT_FALSE(screen->IsShowing());
    Show();
    ASSERT_TRUE(screen->IsShowing());
    EXPECT_EQ(screen->Describe(), "Rewarded video|3|Watch to the end to get your reward|");
    EXPECT_EQ(CloseButton(), nullptr) << "no way out before the skip time";
    // With the 2 frames in Show, 12 frames of 0.1 s make about 1.2 s: past the 1 s skip time, and
    // the 1.8 s left reads as 2.
    w.Step(10);
    EXPECT_EQ(screen->Describe(), "Rewarded video|2|Watch to the end to get your reward|Skip (no reward)");
    // About 3.2 s in all, past the 3 s video.
    w.Step(20);
    EXPECT_EQ(screen->Describe(), "Rewarded video||Reward earned!|Close");
    ASSERT_NE(CloseButton(), nullptr);
    CloseButton()->Press();
    w.Step(3);
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_EQ(answer, true);
}

TEST_F(PracticeAdScreenTest, SkippingEarlyClosesTheScreenWithoutAReward) {
    Show();
    w.Step(12);
    ASSERT_NE(CloseButton(), nullptr);
    CloseButton()->Press();
    w.Step(3);
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_EQ(answer, false);
    // Runs well past the 3 s mark, where a video left counting could still pay and turn the answer
    // to true.
    w.Step(30);
    EXPECT_EQ(answer, false);
}

TEST_F(PracticeAdScreenTest, TheBannerShowsWhereTheSdkPutsItAndGoesAfterThreeClicks) {
    manager->ShowBanner();
    w.Step(2);
    ASSERT_TRUE(screen->IsBannerShowing());
    engine::GameObject* ad = w->Find("PracticeAdScreen/PracticeAdCanvas/Banner/Ad");
    ASSERT_NE(ad, nullptr);
    for (int i = 0; i < 3; ++i) {
        ad->GetComponent<engine::Button>()->Press();
        w.Step(2);
    }
    EXPECT_EQ(manager->NumClickBanner(), 3);
    EXPECT_FALSE(screen->IsBannerShowing());
}

} // namespace
