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

void FrameStats::EndFrame(int drawCalls) {
    frameMs_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin_).count());
    lastDrawCalls_ = drawCalls;
}

bool FrameStats::Write(const std::string& file, engine::World& world, std::size_t warmup) const {
    std::vector<double> ms(frameMs_.begin() + static_cast<std::ptrdiff_t>(std::min(warmup, frameMs_.size())),
                           frameMs_.end());
    engine::Json j;
    j["frames"] = ms.size();
    j["skipped"] = frameMs_.size() - ms.size();
    if (!ms.empty()) {
        j["meanMs"] = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
        std::sort(ms.begin(), ms.end());
        j["medianMs"] = ms[ms.size() / 2];
        j["p95Ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        j["maxMs"] = ms.back();
    }
    j["drawCalls"] = lastDrawCalls_;
    j["objects"] = engine::DebugPanel::CountObjects(world);
    j["scene"] = world.Scenes().ActiveScene().Name();
    std::ofstream out(file);
    out << j.dump() << "\n";
    return static_cast<bool>(out);
}

} // namespace app
