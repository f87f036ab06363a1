/*
 * Checks, prices and converts orders, each a list of wanted creature kinds with delivered and
 * total quantities. Writing stores a kind by its ID; reading gives quantities and IDs through two
 * separate calls, so the caller has to match the IDs to kinds. Both readers share the same lookup
 * of the entry list and treat unusable text as an empty order.
 */
#include "src/marine/MarinerRequirement.h"

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "src/data/MarinerData.h"

#include <algorithm>

namespace {

// A missing or non-integer value reads 0 and the rest is clamped: -3 becomes 0, 2.5 becomes 0 and
// 2500000 becomes 1000000.
int Quantity(const engine::Json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_integer()) return 0;
    return static_cast<int>(std::clamp<long long>(it->get<long long>(), 0, 1'000'000));
}

// The returned pointer refers into `root`, so the caller must keep that document alive while using
// it.
const engine::Json* Entries(const engine::Json& root) {
    if (!root.is_object()) return nullptr;
    const auto it = root.find("Requirements");
    return it != root.end() && it->is_array() ? &*it : nullptr;
}

} // namespace

bool MarinerRequirementHelper::IsValid(const std::vector<MarinerRequirement>& data) {
    if (data.empty()) return false;
    return std::all_of(data.begin(), data.end(), [](const MarinerRequirement& r) { return r.Product != nullptr; });
}

bool MarinerRequirementHelper::IsMeetRequirements(const std::vector<MarinerRequirement>& data) {
    return std::all_of(data.begin(), data.end(),
                       [](const MarinerRequirement& r) { return r.CurrentQuantity >= r.TotalQuantity; });
}

// Prices the full order, whatever is already delivered: 3 wanted at 20 plus 2 at 50 gives 160.
// Entries without a kind add nothing.
int MarinerRequirementHelper::GetTotalPrice(const std::vector<MarinerRequirement>& data) {
    int total = 0;
    for (const auto& r : data)
        if (r.Product) total += r.TotalQuantity * r.Product->Price;
    return total;
}

std::string MarinerRequirementHelper::ToJson(const std::vector<MarinerRequirement>& data) {
    engine::Json list = engine::Json::array();
    for (const auto& r : data)
        list.push_back({{"ProductID", r.Product ? r.Product->ID : std::string()},
                        {"CurrentQuantity", r.CurrentQuantity},
                        {"TotalQuantity", r.TotalQuantity}});
    engine::Json root = engine::Json::object();
    root["Requirements"] = std::move(list);
    return root.dump();
}

std::vector<MarinerRequirement> MarinerRequirementHelper::FromJson(const std::string& jsonData) {
    std::vector<MarinerRequirement> out;
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in the warning below.
    const engine::Json root = engine::Json::parse(jsonData, nullptr, false);
    const engine::Json* entries = Entries(root);
    if (!entries) {
        engine::Log::Warning("An order's text is not a requirement list; read as empty");
        return out;
    }
    for (const auto& e : *entries) {
        if (!e.is_object()) continue;
        // The kind stays null, so IsValid is false for the result until the caller fills it in.
        out.push_back({nullptr, Quantity(e, "CurrentQuantity"), Quantity(e, "TotalQuantity")});
    }
    return out;
}

// Skips non-object entries just as FromJson does, so index i here belongs to entry i there.
std::vector<std::string> MarinerRequirementHelper::ProductIDs(const std::string& jsonData) {
    std::vector<std::string> out;
    const engine::Json root = engine::Json::parse(jsonData, nullptr, false);
    if (const engine::Json* entries = Entries(root))
        for (const auto& e : *entries)
            if (e.is_object()) out.push_back(e.value("ProductID", std::string()));
    return out;
}
