#pragma once

#include "engine/core/World.h"

#include <cstdint>
#include <vector>

namespace engine {

class VirtualCamera;

/// The enabled virtual cameras of a world.
class CameraRig : public WorldSystem {
public:
    static CameraRig& Of(World& world);

    /// Returns the activation serial given to the camera.
    std::uint64_t Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    /// Highest priority, then latest enabled; null when none.
    VirtualCamera* Live() const;
    const std::vector<VirtualCamera*>& Enabled() const { return cameras_; }

private:
    std::vector<VirtualCamera*> cameras_;
    std::uint64_t nextSerial_ = 1;
};

} // namespace engine
