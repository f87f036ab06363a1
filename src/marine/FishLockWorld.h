/*
 * Ties the general follow point to the lock badge by naming the template its badge is made from by
 * default.
 */
#pragma once

#include "src/marine/FishLock.h"
#include "src/ui/follow/UIFollowPoint.h"

/// Where a creature's lock badge floats.
class FishLockWorld : public UIFollowPoint<FishLock> {
public:
    static constexpr const char* kDefaultTemplate = "templates/follow/FishLock";

protected:
    std::string DefaultTemplate() const override { return kDefaultTemplate; }
};
