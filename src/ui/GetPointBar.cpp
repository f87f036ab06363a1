/*
 * Sends bursts of pooled coins to the counter and reports each landing and the end of each burst.
 * The flights of one PlayGetPointEffect call share a Burst; each flight that completes recycles
 * its coin, bumps the icon and calls Land on it. flights_ holds the sequences of all bursts, so
 * that Flying can count them and the handler set in Awake can complete them early.
 */
#include "src/ui/GetPointBar.h"

#include "engine/core/Random.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "src/core/PoolObjects.h"

#include <algorithm>
#include <memory>

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

namespace {

/// Coins of one burst still in the air; `finish` runs when the last lands.
struct Burst {
    int pending = 0;
    std::function<void()> stepFinish;
    std::function<void()> finish;

    void Land() {
        if (stepFinish) stepFinish();
        // With three coins pending falls 3, 2, 1, 0, so only the third landing gets past this
        // line.
        if (--pending > 0) return;
        // Moved out and cleared before the call, so finish cannot run twice.
        auto f = std::move(finish);
        finish = nullptr;
        if (f) f();
    }
};

} // namespace

void GetPointBar::Awake() {
    // Every tween is about to be killed (a map load): land the coins now so nothing waits on them.
    settle_ = engine::Tween::OnBeforeKillAll.Subscribe([this] {
        // Moved to a local first, because completing a flight runs callbacks that may start a new
        // burst and change flights_ during the loop.
        std::vector<engine::Sequence> flying = std::move(flights_);
        flights_.clear();
        for (auto& f : flying)
            if (f.IsActive()) f.Complete();
    });
}

int GetPointBar::Flying() const {
    return static_cast<int>(
        std::count_if(flights_.begin(), flights_.end(), [](const auto& f) { return f.IsActive(); }));
}

void GetPointBar::BumpIcon() {
    engine::GameObject* target = icon.Get();
    if (!target) return;
    iconSeq.Kill();
    engine::Transform& t = target->transform();
    // Undoes a bump cut short by the kill, so quick landings do not start from a swollen icon.
    t.SetLocalScale(glm::vec3(1.0f));
    iconSeq = engine::Sequence::Create();
    iconSeq.Append(engine::TransformTween::Scale(t, 1.3f, 0.1f))
        .Append(engine::TransformTween::Scale(t, 1.0f, 0.2f))
        .SetTarget(target)
        .SetUpdate(true);
}

void GetPointBar::PlayGetPointEffect(const glm::vec3& position, int quantities, std::function<void()> stepFinish,
                                     std::function<void()> finish) {
    // Finished flights stay listed until the next burst, which is why Flying counts the active
    // ones instead of using the size.
    std::erase_if(flights_, [](const auto& f) { return !f.IsActive(); });
    auto burst = std::make_shared<Burst>();
    burst->stepFinish = std::move(stepFinish);
    burst->finish = std::move(finish);
    PoolObjects* pools = PoolObjects::Ins();
    RecylableObject* tpl = iconPrefab.Get();
    engine::Ref<GetPointBar> self(this);
    for (int i = 0; i < quantities; ++i) {
        RecylableObject* coin = pools && tpl ? pools->SpawnObject(tpl, position, &transform()) : nullptr;
        // Ends the launch early; coins already in the air still land and finish the burst.
        if (!coin) break;
        coin->gameObject().SetActive(true);
        engine::Transform& t = coin->transform();
        t.SetLocalScale(glm::vec3(1.0f));
        t.SetPosition(position);
        const glm::vec3 landing = position + glm::vec3(engine::Random::Range(-jumpRange, jumpRange),
                                                       engine::Random::Range(-jumpRange, jumpRange), 0.0f);
        // Read at launch, so a flight does not follow an icon that moves later.
        const glm::vec3 end = icon ? icon->transform().Position() : position;
        const float total = FlightTime(i);
        // Splits the flight between jump and move without changing its length. For coin 2 with the
        // defaults total is 1.0 + 0.15 * 2 = 1.3, so r = 0.5 gives each part 0.65 seconds.
        const float r = engine::Random::Range(0.4f, 0.6f);
        ++burst->pending;
        // The callback may outlast the coin or the bar, so it holds both as Refs; the shared burst
        // lives as long as something still holds it.
        engine::Ref<RecylableObject> coinRef(coin);
        engine::Sequence flight = engine::Sequence::Create();
        flight.Append(engine::TransformTween::Jump(t, landing, jumpPower, r * total))
            .Append(engine::TransformTween::Move(t, end, (1.0f - r) * total))
            .SetUpdate(true)
            .OnComplete([self, coinRef, burst] {
                if (RecylableObject* c = coinRef.Get()) c->Recyle();
                if (GetPointBar* bar = self.Get()) bar->BumpIcon();
                burst->Land();
            });
        if (!flight.IsActive()) {
            --burst->pending;
            coin->Recyle();
            break;
        }
        flights_.push_back(flight);
    }
    if (burst->pending > 0) return;
    // Nothing flies (no coins asked for, or no pool, coin or tween runner): finish next frame.
    auto done = [burst] {
        auto f = std::move(burst->finish);
        burst->finish = nullptr;
        if (f) f();
    };
    // If the delayed call cannot start, finish runs before this method returns, so callers must be
    // ready for both.
    if (!engine::Tween::DelayedCall(0.0f, done, true).IsActive()) done();
}
