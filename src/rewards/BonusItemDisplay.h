#pragma once

#include "src/ui/BonusItemView.h"

#include <functional>
#include <memory>

class BonusItemData;

/// The play screen's countdown of one running boost. It reads the time left from the bonus
/// manager's countdown of its kind every frame instead of counting on its own, so it can
/// never show a time the saved boost does not have; it ends when that countdown ends.
class BonusItemDisplay : public BonusItemView {
public:
    std::shared_ptr<BonusItemData> CurrentData;

    /// Shows `data` and follows its countdown; `finish(this)` when it ends.
    void SetUp(const std::shared_ptr<BonusItemData>& data, std::function<void(BonusItemDisplay&)> finish);

    void Update() override;

private:
    void Show(float timeRemain, float totalTime);

    std::function<void(BonusItemDisplay&)> finish_;
};
