#pragma once

namespace engine {

/// Content names of the tween enums (Ease, LoopType, RotateMode). Call once at start-up.
void RegisterTweenTypes();

} // namespace engine
