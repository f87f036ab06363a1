#pragma once

namespace game {

/// Registers the audio manager, sound items, the ambient sound player and kit-named clips with the
/// type registry.
void RegisterAudioManagerTypes();

} // namespace game
