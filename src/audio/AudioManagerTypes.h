#pragma once

namespace game {

/// Registers the audio manager, sound items and the ambient sound player with the component registry.
void RegisterAudioManagerTypes();

} // namespace game
