#pragma once

#include "engine/core/Component.h"
#include <glm/glm.hpp>

namespace BrivoExtension::Common {

/// Holds its object's world rotation whatever the parent does.
class FixedRotation : public engine::Behaviour {
public:
    /// Euler degrees.
    glm::vec3 worldRotation{0.0f};

    void Update() override;
};

} // namespace BrivoExtension::Common
