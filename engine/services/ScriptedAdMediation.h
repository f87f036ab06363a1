#pragma once
#include "engine/services/AdMediation.h"

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Outcomes a test can line up for the next show of a full-screen format.
enum class AdShowOutcome {
    RewardThenHidden, ///< rewarded: reward, then hidden (others: just hidden)
    HiddenThenReward, ///< rewarded: hidden first, reward after
    ClosedWithoutReward,
    DisplayFailure, ///< display failed with AdDisplayFailed
};

/// A scriptable ad provider for tests: loads fill unless a failure is queued, shows play out
/// the queued outcome, and every call is recorded. Callbacks come one frame later, in the
/// order a real SDK sends them (displayed, revenue, clicked, reward/hidden).
class ScriptedAdMediation : public AdMediation {
public:
    struct Call {
        std::string op; ///< "Load", "Show", "CreateBanner", "ShowBanner", "HideBanner"
        AdFormat format;
        std::string unitId;
        std::string placement;
    };

    using AdMediation::AdMediation;

    /// The next load of `format` fails with `code` (NoFill, AdLoadFailed, NetworkError...).
    void FailNextLoad(AdFormat format, AdErrorCode code) { loadFailures_[Index(format)].push_back(code); }
    void ScriptNextShow(AdFormat format, AdShowOutcome outcome, bool clicked = false) {
        shows_[Index(format)].push_back({outcome, clicked});
    }
    /// Revenue reported with each display.
    double revenue = 0.01;
    const std::vector<Call>& Calls() const { return calls_; }
    int CountCalls(const std::string& op, AdFormat format) const;

    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement = {}) override;
    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unitId, Color color) override {}
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    /// A banner click (a full-screen click is scripted with the show).
    void ClickBanner(const std::string& unitId);
    bool BannerVisible() const { return bannerVisible_; }

private:
    struct ScriptedShow {
        AdShowOutcome outcome;
        bool clicked;
    };
    static int Index(AdFormat f) { return static_cast<int>(f); }
    AdInfo InfoFor(AdFormat format, const std::string& unitId, const std::string& placement) const;

    std::deque<AdErrorCode> loadFailures_[4];
    std::deque<ScriptedShow> shows_[4];
    std::set<std::pair<AdFormat, std::string>> ready_;
    std::vector<Call> calls_;
    bool bannerVisible_ = false;
};

} // namespace engine
