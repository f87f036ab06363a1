#pragma once

namespace engine {

/// Registers AudioClip (a record naming a stock sound by "kit") and AudioSource for content.
void RegisterAudioTypes();

} // namespace engine
