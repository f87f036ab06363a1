#pragma once

#include "src/data/MarinerData.h"
#include "src/data/QuantityData.h"

#include <string>
#include <vector>

/// One kind in a bag: the creature and how many, with its ID for saving.
struct MarinerBagData : QuantityData<MarinerData> {
    std::string DataID;
};

/// The saved form of a bag: entries in the order each kind was first added.
struct ListMarinerBagData {
    std::vector<MarinerBagData> Datas;
};
