#pragma once

#include "engine/core/DateTime.h"
#include "src/player/bag/InventoryData.h"

/// A capped stock that refills one unit every `TimeRefill` seconds while below its cap.
class LimitedInventory : public InventoryData {
public:
    static constexpr const char* TIME_START_COUNT_DOWN_KEY = "TIME_START_COUNT_DOWN_KEY";

    int MaxQuantity = 0;
    /// Seconds per unit.
    int TimeRefill = 0;

    bool IsFull() const { return Quantity() >= MaxQuantity; }
    /// Start of the running refill period (local time); now when absent or unreadable.
    engine::DateTime TimeStartCountDownHeart() const;
    /// Saved as "YYYY-MM-DDTHH:MM:SS", the same on every device whatever its date format.
    void SetTimeStartCountDownHeart(const engine::DateTime& value);
    /// Adds the units earned since the period start; seconds until the next unit (0 when full).
    int Refill();

    /// Reads the saved form, and the "M/D/YYYY h:mm:ss [AM|PM]" text older saves may hold.
    static bool ParseDate(const std::string& text, engine::DateTime& out);

protected:
    void OnComsume(int quantityBefore) override;
};
