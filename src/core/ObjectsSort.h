#pragma once

#include "engine/core/Component.h"
#include "src/core/Extensions.h"

namespace BrivoExtension::Common {

/// Lays its children out in rows along the flagged local axes.
class ObjectsSort : public engine::Behaviour {
public:
    SortMode sortMode = SortMode::First;
    float distanceBetweenX = 0.0f;
    float distanceBetweenY = 0.0f;
    float distanceBetweenZ = 0.0f;
    bool sortByX = false;
    bool sortByY = false;
    bool sortByZ = false;

    void Sort();
};

} // namespace BrivoExtension::Common
