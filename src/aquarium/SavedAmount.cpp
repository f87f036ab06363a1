/*
 * Reads a preference stored as an int or a float and brings it into [0, max], with a missing key
 * giving 0.
 */
#include "src/aquarium/SavedAmount.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <climits>
#include <cmath>

int SavedAmount::Read(const std::string& key, int max) {
    engine::PreferenceStore& prefs = engine::Prefs();
    if (!prefs.HasKey(key)) return 0;
    // INT_MIN marks "no int here" and sends the read on to the float form.
    const int asInt = prefs.GetInt(key, INT_MIN);
    double value = asInt;
    if (asInt == INT_MIN) {
        const float asFloat = prefs.GetFloat(key, NAN);
        if (!std::isfinite(asFloat)) {
            engine::Log::Warningf("Saved {} is not a number; read as 0", key);
            return 0;
        }
        // 12.9 becomes 12, and -0.5 becomes zero, so it passes the negative test below.
        value = std::trunc(asFloat);
    }
    if (value < 0) {
        engine::Log::Warningf("Saved {} is negative ({}); read as 0", key, value);
        return 0;
    }
    if (value > max) {
        engine::Log::Warningf("Saved {} is {}, more than {}; read as {}", key, value, max, max);
        return max;
    }
    return static_cast<int>(value);
}
