#pragma once

namespace engine {

/// Registers the animation and effect types content can name (controllers, clips,
/// procedural motions, Animator, ParticleSystem). Safe to call again.
void RegisterAnimTypes();

} // namespace engine
