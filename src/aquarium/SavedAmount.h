#pragma once

#include <string>

/// Reads a saved non-negative amount (a count, a sum of money) as outside input: a value that
/// is negative, not a whole number or above `max` is clamped into [0, max] and logged.
class SavedAmount {
public:
    static constexpr int kMaxMoney = 1'000'000'000;

    static int Read(const std::string& key, int max);
};
