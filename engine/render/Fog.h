#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// Distance fog over everything drawn lit; the first enabled one holds.
class Fog : public Behaviour {
public:
    Color color{0.75f, 0.86f, 0.95f, 1.0f};
    /// Linear from `start` to `end` (world units from the camera).
    float start = 40.0f;
    float end = 160.0f;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
