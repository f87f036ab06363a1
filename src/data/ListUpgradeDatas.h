/*
 * Finds upgrade tracks by a linear scan; null entries are skipped and the first matching ID wins.
 */
#pragma once

#include "src/data/UpgradeData.h"

#include <memory>
#include <string>
#include <vector>

/// Every upgrade track.
class ListUpgradeDatas {
public:
    std::vector<std::shared_ptr<UpgradeData>> Datas;

    std::shared_ptr<UpgradeData> GetData(const std::string& id) const {
        for (auto& d : Datas)
            if (d && d->ID == id) return d;
        return nullptr;
    }
};
