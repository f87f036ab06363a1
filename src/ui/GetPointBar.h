#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/tween/Sequence.h"
#include "src/core/RecylableObject.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

/// Flies pooled coins from a point into a counter's icon, in real time. Each coin jumps to a
/// random spot near the start, then moves to the icon; later coins take longer, so they land
/// one after another and the icon bumps at each landing.
class GetPointBar : public engine::Behaviour {
public:
    /// The coins' destination (the counter's icon).
    engine::Ref<engine::GameObject> icon;
    engine::Ref<BrivoExtension::Common::RecylableObject> iconPrefab;
    float jumpPower = 50.0f;
    float jumpRange = 100.0f;
    float timeIncrease = 0.15f;
    float totalTimeRoot = 1.0f;

    /// `position` in the canvas's world space. `stepFinish` runs after each coin lands,
    /// `finish` after the last (next frame for no coins).
    void PlayGetPointEffect(const glm::vec3& position, int quantities, std::function<void()> stepFinish,
                            std::function<void()> finish);

    /// Seconds the coin `index` of a burst flies in all.
    float FlightTime(int index) const { return totalTimeRoot + timeIncrease * float(index); }
    /// Coins in the air now.
    int Flying() const;

    void Awake() override;

private:
    void BumpIcon();

    engine::Sequence iconSeq;
    std::vector<engine::Sequence> flights_;
    engine::Subscription settle_;
};
