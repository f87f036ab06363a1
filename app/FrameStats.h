#pragma once

#include "engine/assets/Json.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

/// Wall-clock cost of each frame of a run, written as JSON for benchmarks (--stats FILE).
class FrameStats {
public:
    void BeginFrame();
    /// Ends the frame started last: what the frame just drawn cost (0 headless) and how long it
    /// slept for the frame cap, which busy times leave out.
    void EndFrame(int drawCalls, std::size_t triangles = 0, double capWaitMs = 0.0);
    /// {"frames","skipped","meanMs","medianMs","p95Ms","maxMs","busyMeanMs","busyMedianMs",
    /// "busyP95Ms","drawCalls","triangles","objects","scene"}.
    /// The first `warmup` frames (loading) are left out of the figures. The keys of `extra`
    /// are written beside them.
    bool Write(const std::string& file, engine::World& world, std::size_t warmup,
               const engine::Json& extra = engine::Json::object()) const;

private:
    std::chrono::steady_clock::time_point begin_;
    std::vector<double> frameMs_;
    std::vector<double> busyMs_;
    int lastDrawCalls_ = 0;
    std::size_t lastTriangles_ = 0;
};

} // namespace app
