#pragma once

/// Tuning of the saved state.
struct DataConfigs {
    /// Money a new player starts with.
    int DefaultCoin = 0;
};
