/*
 * Gathers one wall-clock time per frame and sums the run up as JSON. BeginFrame stamps the start
 * that the next EndFrame measures from, so they are called in pairs. EndFrame adds one entry to
 * both time lists, which keeps them equal in length, and Write works on copies of them.
 */
#include "app/FrameStats.h"

#include "engine/assets/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/debug/DebugPanel.h"

#include <algorithm>
#include <fstream>
#include <numeric>

namespace app {

void FrameStats::BeginFrame() {
    begin_ = std::chrono::steady_clock::now();
}

void FrameStats::EndFrame(int drawCalls, std::size_t triangles, double capWaitMs) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin_).count();
    frameMs_.push_back(ms);
    busyMs_.push_back(std::max(ms - capWaitMs, 0.0));
    lastDrawCalls_ = drawCalls;
    lastTriangles_ = triangles;
}

bool FrameStats::Write(const std::string& file, engine::World& world, std::size_t warmup,
                       const engine::Json& extra) const {
    // A warmup longer than the run skips all of it: 50 frames with a warmup of 120 give skip 50,
    // "frames" 0 and no time figures.
    auto skip = static_cast<std::ptrdiff_t>(std::min(warmup, frameMs_.size()));
    std::vector<double> ms(frameMs_.begin() + skip, frameMs_.end());
    std::vector<double> busy(busyMs_.begin() + skip, busyMs_.end());
    engine::Json j;
    j["frames"] = ms.size();
    j["skipped"] = frameMs_.size() - ms.size();
    if (!ms.empty()) {
        j["meanMs"] = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
        std::sort(ms.begin(), ms.end());
        j["medianMs"] = ms[ms.size() / 2];
        // Of 200 sorted frames this takes index 200 * 95 / 100 = 190.
        j["p95Ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        j["maxMs"] = ms.back();
        j["busyMeanMs"] = std::accumulate(busy.begin(), busy.end(), 0.0) / static_cast<double>(busy.size());
        std::sort(busy.begin(), busy.end());
        j["busyMedianMs"] = busy[busy.size() / 2];
        j["busyP95Ms"] = busy[std::min(busy.size() - 1, busy.size() * 95 / 100)];
    }
    j["drawCalls"] = lastDrawCalls_;
    j["triangles"] = lastTriangles_;
    j["objects"] = engine::DebugPanel::CountObjects(world);
    j["scene"] = world.Scenes().ActiveScene().Name();
    // Merged last, so a key in extra replaces a figure of the same name.
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it)
            j[it.key()] = it.value();
    std::ofstream out(file);
    out << j.dump() << "\n";
    return static_cast<bool>(out);
}

} // namespace app
