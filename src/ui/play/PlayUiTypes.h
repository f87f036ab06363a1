#pragma once

namespace game {
/// The screens that read gameplay objects: bag panels, level-up and more-fish popups.
void RegisterPlayUiTypes();
} // namespace game
