/*
 * Binds the generic follow point to GetBonusFUI and supplies the template path that
 * DefaultTemplate returns for it.
 */
#pragma once

#include "src/progress/buy/GetBonusFUI.h"
#include "src/ui/follow/UIFollowPoint.h"

/// Where a bonus point's panel floats.
class GetBonusFollowPoint : public UIFollowPoint<GetBonusFUI> {
public:
    static constexpr const char* kDefaultTemplate = "templates/follow/GetBonusFUI";

protected:
    std::string DefaultTemplate() const override { return kDefaultTemplate; }
};
