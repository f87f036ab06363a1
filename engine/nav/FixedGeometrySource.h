#pragma once

#include "engine/nav/NavGeometrySource.h"

#include <utility>

namespace engine {

/// A fixed triangle soup, independent of the scene.
class FixedGeometrySource final : public NavGeometrySource {
public:
    explicit FixedGeometrySource(NavGeometry geometry) : geometry_(std::move(geometry)) {}
    void Gather(World&, const NavGatherSettings&, NavGeometry& out) override { out.Append(geometry_); }

private:
    NavGeometry geometry_;
};

} // namespace engine
