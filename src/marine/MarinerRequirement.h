#pragma once

#include <memory>
#include <string>
#include <vector>

class MarinerData;

/// One line of an order: a creature kind, how many are wanted and how many are delivered.
struct MarinerRequirement {
    std::shared_ptr<MarinerData> Product;
    int CurrentQuantity = 0;
    int TotalQuantity = 0;
};

/// Questions asked of an order, and its text form
/// {"Requirements":[{"ProductID":..,"CurrentQuantity":..,"TotalQuantity":..}]}.
class MarinerRequirementHelper {
public:
    /// False for an empty order or an entry without a kind.
    static bool IsValid(const std::vector<MarinerRequirement>& data);
    /// Every entry delivered (true for an empty order).
    static bool IsMeetRequirements(const std::vector<MarinerRequirement>& data);
    static int GetTotalPrice(const std::vector<MarinerRequirement>& data);
    static std::string ToJson(const std::vector<MarinerRequirement>& data);
    /// The entries of the text with their quantities and no kinds (the text holds only IDs, see
    /// `ProductIDs`); empty for malformed text, logged. Quantities read as outside input: a
    /// negative or non-numeric one reads 0.
    static std::vector<MarinerRequirement> FromJson(const std::string& jsonData);
    /// The kinds' IDs of the text's entries, in order.
    static std::vector<std::string> ProductIDs(const std::string& jsonData);
};
