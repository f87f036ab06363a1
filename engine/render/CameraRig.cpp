/*
 * Holds a world's enabled virtual cameras and picks the live one by scanning them on request, so a
 * changed priority counts at the next query. The list keeps plain pointers: a camera must be
 * removed before it is destroyed.
 */
#include "engine/render/CameraRig.h"

#include "engine/render/VirtualCamera.h"

#include <algorithm>

namespace engine {

CameraRig& CameraRig::Of(World& world) {
    if (auto* r = world.GetSystem<CameraRig>()) return *r;
    return world.AddSystem<CameraRig>();
}

std::uint64_t CameraRig::Add(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
    // Adding a camera again keeps one entry but still hands out a new, higher serial, which makes
    // it the latest.
    return nextSerial_++;
}

void CameraRig::Remove(VirtualCamera* camera) {
    std::erase(cameras_, camera);
}

VirtualCamera* CameraRig::Live() const {
    VirtualCamera* best = nullptr;
    // With priorities 10, 10 and 5 and serials 1, 3 and 4, the second wins: the serial only breaks
    // ties.
    for (VirtualCamera* c : cameras_)
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->ActivationSerial() > best->ActivationSerial()))
            best = c;
    return best;
}

} // namespace engine
