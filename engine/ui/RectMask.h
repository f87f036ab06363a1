#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips the descendants' drawing and hits to this element's rectangle (its screen bounds).
class RectMask : public Behaviour {};

/// A mask shaped by the graphic on the same object; clips like RectMask (by its bounds).
class Mask : public RectMask {
public:
    /// Whether the masking graphic itself is drawn.
    bool showMaskGraphic = true;
};

} // namespace engine
