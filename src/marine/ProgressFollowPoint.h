/*
 * Binds the generic follow point to ProgressUI and supplies the template path for the ring.
 */
#pragma once

#include "src/marine/ProgressUI.h"
#include "src/ui/follow/UIFollowPoint.h"

/// Where a creature's catch ring floats.
class ProgressFollowPoint : public UIFollowPoint<ProgressUI> {
public:
    static constexpr const char* kDefaultTemplate = "templates/follow/ProgressUI";

protected:
    std::string DefaultTemplate() const override { return kDefaultTemplate; }
};
