#pragma once

namespace engine {

/// Registers AudioClip (a sound-kit record) and AudioSource for content.
void RegisterAudioTypes();

} // namespace engine
