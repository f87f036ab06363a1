#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Text.h"
#include "src/core/Singleton.h"

namespace engine {
class PracticeAdMediation;
}

namespace API::Ads {

/// Draws the practice provider's full-screen ad: a countdown, the reward state and a close
/// button once the skip time has passed. Built in code under its own object; blocks the game's
/// buttons while up. Does nothing when the world's ads are not the practice provider.
class PracticeAdScreen : public BrivoExtension::Common::Singleton<PracticeAdScreen> {
public:
    PracticeAdScreen() { needDontDestroy = true; }

    /// Sort order of its canvas: above every game screen and the loading overlay.
    int sortOrder = 500;
    /// Draws the banner where the SDK would put it, while it is shown.
    bool drawBanner = true;

    bool IsShowing() const;
    bool IsBannerShowing() const;
    /// What the screen says now (title, countdown, status, close label), for tests and tools.
    std::string Describe() const;

    void Update() override;

protected:
    void SetUp() override;

private:
    static engine::PracticeAdMediation* Practice();
    void Build();
    void BuildBanner(engine::GameObject& canvasObject);
    void UpdateBanner(const engine::PracticeAdMediation& ads);

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::Text> closeLabel;
    engine::Subscription closeSub;
    engine::Ref<engine::GameObject> banner;
    engine::Subscription bannerClickSub;
};

} // namespace API::Ads
