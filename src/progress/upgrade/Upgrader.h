#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/data/UpgradeData.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

/// Applies one upgrade record's level to its target in the world, and shows the target off
/// (effect, title, camera) when the record levels up.
class Upgrader : public engine::Behaviour {
public:
    engine::AssetRef<UpgradeData> upgradeData;
    engine::Ref<engine::GameObject> effect;
    /// What the camera looks at during the show.
    engine::Ref<engine::GameObject> upgradeCFT;
    engine::Ref<engine::Text> titleText;

    virtual void SetUpgradeLevel(int level) = 0;
    virtual void OnUpgrade() {}

    UpgradeData* Data() const { return upgradeData.Get(); }
    /// Seconds of the show: the camera's change plus the record's own time.
    float TimeWait() const;
    bool IsShowing() const { return showing_; }

    void Start() override;
    void OnDestroy() override;

private:
    friend struct UpgraderRoutines;
    void HandleUpgrade(UpgradeData& data);
    void EndShow();

    engine::Subscription onUpgrade_;
    bool showing_ = false;
};
