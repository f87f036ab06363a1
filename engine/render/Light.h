#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// The sun: a directional light shining along its object's forward, with a soft shadow map
/// and a sky/ground ambient. The first enabled one lights the scene.
class Light : public Behaviour {
public:
    Color color{1.0f, 0.95f, 0.85f, 1.0f};
    float intensity = 0.85f;
    bool shadows = true;
    /// 0 = no darkening, 1 = black shadows.
    float shadowStrength = 0.55f;
    /// Shadows are drawn up to this far from the camera.
    float shadowDistance = 40.0f;
    /// Blur radius in shadow-map texels.
    float shadowSoftness = 1.5f;
    Color ambientSky{0.5f, 0.56f, 0.66f, 1.0f};
    Color ambientGround{0.32f, 0.3f, 0.27f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
