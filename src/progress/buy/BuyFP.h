/*
 * Binds the generic follow point to BuyFUI and supplies the template path that DefaultTemplate
 * returns for it.
 */
#pragma once

#include "src/progress/buy/BuyFUI.h"
#include "src/ui/follow/UIFollowPoint.h"

/// Where a buy point's panel floats.
class BuyFP : public UIFollowPoint<BuyFUI> {
public:
    static constexpr const char* kDefaultTemplate = "templates/follow/BuyFUI";

protected:
    std::string DefaultTemplate() const override { return kDefaultTemplate; }
};
