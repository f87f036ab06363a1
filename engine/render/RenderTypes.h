#pragma once

namespace engine {

/// Registers the render components and records for content (cameras, renderers, lights...).
void RegisterRenderTypes();

} // namespace engine
