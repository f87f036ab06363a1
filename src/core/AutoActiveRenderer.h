#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"

namespace BrivoExtension::Common {

/// Switches its renderer off while no camera sees it. Visibility is a frustum test that does
/// not depend on the renderer being enabled, so a renderer switched off comes back on.
class AutoActiveRenderer : public engine::Behaviour {
public:
    engine::Ref<engine::Drawable> _renderer;

    void Update() override;
};

} // namespace BrivoExtension::Common
