#pragma once

#include "src/data/ListModelData.h"
#include "src/ui/BaseTab.h"

/// A tab of the model screens: one list of looks.
class ModelTab : public BaseTab<ListModelData> {};
