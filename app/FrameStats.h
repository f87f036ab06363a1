#pragma once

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
    /// Ends the frame started last; `drawCalls` of the frame just drawn (0 headless).
    void EndFrame(int drawCalls);
    /// {"frames","skipped","meanMs","medianMs","p95Ms","maxMs","drawCalls","objects","scene"}.
    /// The first `warmup` frames (loading) are left out of the figures.
    bool Write(const std::string& file, engine::World& world, std::size_t warmup) const;

private:
    std::chrono::steady_clock::time_point begin_;
    std::vector<double> frameMs_;
    int lastDrawCalls_ = 0;
};

} // namespace app
