#pragma once

#include "engine/anim/ProceduralMotion.h"

namespace engine {

/// A part floats up and down and rocks: idle breathing, a pet's hop, a floating icon.
class Bob : public ProceduralMotion {
public:
    std::string part;
    glm::vec3 offset{0.0f, 0.05f, 0.0f}; ///< peak local offset
    glm::vec3 tilt{0.0f};                ///< peak Euler degrees
    float tiltLag = 0.25f;               ///< tilt delay behind the offset, in cycles

    std::vector<std::string> PartNames() const override { return {part}; }

protected:
    void Evaluate(float angle, float w, std::span<const int> slots, std::span<PartPose> pose) const override;
};

} // namespace engine
