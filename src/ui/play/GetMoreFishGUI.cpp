/*
 * Turns the angle of a wheel into a reward multiplier and hands it to the callback given at
 * opening. Open reads the parameters and picks the free or the video button by a stored flag; both
 * buttons end in Claim. Claim clears that flag, so a first opening left without a claim counts as
 * the first again next time. The exit button closes the popup without calling the reward.
 */
#include "src/ui/play/GetMoreFishGUI.h"

#include "engine/core/Log.h"
#include "engine/tween/TransformTween.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/game/GameManager.h"
#include "src/services/AdManager.h"

#include <cmath>
#include <string>

using BrivoExtension::PreferenceStoreExtension;

// Each band includes its lower edge and not its upper one, so 15.1 gives 5, not 7. An Euler angle
// of 350 becomes -10 and gives 7; 300 becomes -60 and gives 3.
int GetMoreFishGUI::Multiplier(float angle) {
    // Into (-180, 180]; angles already there are left exact, so the table's edges hold.
    float a = std::fmod(angle, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    if (a >= -90.0f && a < -72.2f) return 2;
    if (a >= -72.2f && a < -44.5f) return 3;
    if (a >= -44.5f && a < -15.3f) return 5;
    if (a >= -15.3f && a < 15.1f) return 7;
    if (a >= 15.1f && a < 43.4f) return 5;
    if (a >= 43.4f && a < 74.0f) return 3;
    // Everything outside the bands above, from 74 up and below -90, also pays 2.
    return 2;
}

// A missing spinner reads as angle 0, which gives 7.
int GetMoreFishGUI::CurrentMultiplier() const {
    const engine::GameObject* s = spinner.Get();
    return Multiplier(s ? s->transform().LocalEulerAngles().z : 0.0f);
}

bool GetMoreFishGUI::IsFirstTimeOpen() {
    return PreferenceStoreExtension::GetBool(kFirstOpenKey, true);
}

void GetMoreFishGUI::SetUp() {
    BasePopupGUI::SetUp();
    if (engine::Button* b = exitButton.Get()) clicks_.push_back(b->onClick.Subscribe([this] { Close(nullptr); }));
    if (engine::Button* b = claimButton.Get()) clicks_.push_back(b->onClick.Subscribe([this] { Claim(); }));
    if (engine::Button* b = watchClaimButton.Get()) clicks_.push_back(b->onClick.Subscribe([this] { WatchToClaim(); }));
}

void GetMoreFishGUI::Open(GuiParams initParams, std::function<void()> finish) {
    // Opened again while open: the first opening's callback stays the one answered.
    if (!isOpenning) {
        const std::vector<std::any> none;
        // Parameters are optional: one that is absent or of another type gives null and falls back
        // to empty. The type must match exactly, so a name stored as a const char* counts as
        // absent.
        const auto& p = initParams ? *initParams : none;
        const auto* name = p.size() > 0 ? std::any_cast<std::string>(&p[0]) : nullptr;
        const auto* picture = p.size() > 1 ? std::any_cast<std::string>(&p[1]) : nullptr;
        const auto* callback = p.size() > 2 ? std::any_cast<std::function<void(int)>>(&p[2]) : nullptr;
        if (engine::Text* t = titleText.Get()) t->SetText("More " + (name ? *name : std::string()));
        if (engine::UiImage* a = avatarImage.Get()) a->SetSpriteName(picture ? *picture : std::string());
        onReward = callback ? *callback : nullptr;
        const bool first = IsFirstTimeOpen();
        if (engine::Button* b = claimButton.Get()) b->gameObject().SetActive(first);
        if (engine::Button* b = watchClaimButton.Get()) b->gameObject().SetActive(!first);
        if (engine::Button* b = exitButton.Get()) {
            // The button is reused between openings, so it starts from scale 0 each time. On the
            // first opening it stays there; later it waits 1.5 s and grows for 0.5 s, reaching
            // full size after 2 s.
            exitTween_.Kill();
            b->transform().SetLocalScale(glm::vec3(0.0f));
            if (!first) {
                exitTween_ = engine::Sequence::Create();
                exitTween_.AppendInterval(1.5f)
                    .Append(engine::TransformTween::Scale(b->transform(), 1.0f, 0.5f))
                    .SetTarget(&b->gameObject())
                    .SetUpdate(true);
            }
        }
    }
    // The parameters are moved away here, so they must be read above this call.
    BasePopupGUI::Open(std::move(initParams), std::move(finish));
}

void GetMoreFishGUI::Update() {
    if (engine::Text* t = multiplierText.Get()) t->SetText("x" + std::to_string(CurrentMultiplier()));
}

void GetMoreFishGUI::WatchToClaim() {
    const GameManager* game = GameManager::Ins();
    API::Ads::AdManager* ads = API::Ads::AdManager::Ins();
    if (!game || !game->CanShowAds() || !ads) {
        Claim();
        return;
    }
    // Whatever the video's outcome (not ready, closed early), the player still gets the claim.
    engine::Ref<GetMoreFishGUI> self(this);
    ads->ShowRewardedVideo("collect reward", [self](bool) {
        // The wheel is read inside Claim, so the multiplier is the one showing when the video
        // reports back, not the one at the tap.
        if (GetMoreFishGUI* gui = self.Get()) gui->Claim();
    });
}

void GetMoreFishGUI::Claim() {
    // A video may report after the popup has closed; such a late claim pays nothing.
    if (!isOpenning) return;
    PreferenceStoreExtension::SetBool(kFirstOpenKey, false);
    const int multiplier = CurrentMultiplier();
    // The callback is taken out before closing and called last, so it pays once and may itself
    // open this popup again with a new callback.
    auto reward = std::move(onReward);
    onReward = nullptr;
    Close(nullptr);
    if (reward) reward(multiplier);
}
