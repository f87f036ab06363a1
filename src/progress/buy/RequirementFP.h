/*
 * Binds the generic follow point to RequirementUI and supplies the template path that
 * DefaultTemplate returns for it.
 */
#pragma once

#include "src/progress/buy/RequirementUI.h"
#include "src/ui/follow/UIFollowPoint.h"

/// Where a buy zone's price floats.
class RequirementFP : public UIFollowPoint<RequirementUI> {
public:
    static constexpr const char* kDefaultTemplate = "templates/follow/RequirementUI";

protected:
    std::string DefaultTemplate() const override { return kDefaultTemplate; }
};
