#pragma once

#include <vector>

/// When display tanks break.
struct TankManagerConfigs {
    /// Level from which tanks can break.
    int ActiveLevel = 0;
    /// Candidate seconds before a tank breaks; one is drawn, none gives 300.
    std::vector<float> RandomTimes;

    /// A waiting time drawn from RandomTimes (300 when empty).
    float DrawBreakTime() const;
};
