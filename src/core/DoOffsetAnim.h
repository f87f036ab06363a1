#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"
#include <glm/glm.hpp>

namespace BrivoExtension::Common {

/// Scrolls its renderer's texture by `deltaSpeed` per second.
class DoOffsetAnim : public engine::Behaviour {
public:
    glm::vec2 deltaSpeed{0.0f};
    engine::Ref<engine::Drawable> render;

    void Update() override;
};

} // namespace BrivoExtension::Common
