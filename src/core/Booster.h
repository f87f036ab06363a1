#pragma once

#include <string>

namespace BrivoExtension::Data {

/// A value that grows by a fixed step per level.
template <class V> struct Booster {
    V boostValue{};
    V levelIncreaseValue{};

    V GetBoostValue(int level) const { return boostValue + levelIncreaseValue * static_cast<V>(level); }
    /// "+" for a positive boosted value, else empty.
    std::string GetDescriptionPrefix(int level) const { return GetBoostValue(level) > V{} ? "+" : ""; }
};

using FloatBooster = Booster<float>;
using IntBooster = Booster<int>;

} // namespace BrivoExtension::Data
