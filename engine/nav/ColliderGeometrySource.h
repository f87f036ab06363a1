#pragma once

#include "engine/nav/NavGeometrySource.h"

namespace engine {

/// Bakes the solid box and mesh colliders of the loaded scenes, each as the area of its layer.
/// Triggers, disabled colliders and round shapes (spheres, capsules: characters) are left out.
class ColliderGeometrySource final : public NavGeometrySource {
public:
    void Gather(World& world, const NavGatherSettings& settings, NavGeometry& out) override;
};

} // namespace engine
