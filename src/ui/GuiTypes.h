#pragma once

namespace game {

/// Registers the screens and their building blocks with the component registry, after the
/// audio and remote-value types the screens rely on.
void RegisterGuiTypes();

} // namespace game
