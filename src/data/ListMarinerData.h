/*
 * Adds pooled-object references to the creature table; lookup by ID comes from the base list.
 */
#pragma once

#include "engine/core/Ref.h"
#include "src/core/RecylableObject.h"
#include "src/data/ListBaseData.h"
#include "src/data/MarinerData.h"

#include <vector>

/// Every creature kind.
class ListMarinerData : public ListBaseData<MarinerData> {
public:
    std::vector<engine::Ref<BrivoExtension::Common::RecylableObject>> prefabs;
};
