/*
 * Turns analytics and ad revenue calls into compact JSON objects and appends each as a line to a
 * local file. The public calls build an ordered object, so "kind" comes first, and pass its text
 * to Write, which alone decides whether it reaches the disk and opens the file when first needed.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

JsonLinesAnalytics::JsonLinesAnalytics(Settings settings)
    : settings_(std::move(settings)), path_(settings_.dataDir / settings_.fileName) {}

void JsonLinesAnalytics::Write(const std::string& line) {
    if (!settings_.enabled || !collecting_ || failed_) return;
    if (!out_.is_open()) {
        // The error code keeps this call from throwing; a directory that could not be made shows
        // up as a failed open below.
        std::error_code ec;
        if (!settings_.dataDir.empty()) std::filesystem::create_directories(settings_.dataDir, ec);
        out_.open(path_, std::ios::app | std::ios::binary);
        if (!out_) {
            // Remembered so that the warning is logged once and later lines are dropped without
            // another try.
            failed_ = true;
            Log::Warningf("Analytics log cannot be opened: {}", path_.string());
            return;
        }
    }
    out_ << line << '\n';
    // Flushed after every line so that records already written outlast a crash of the game.
    out_.flush();
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    OrderedJson j;
    j["kind"] = "user_property";
    j["name"] = name;
    j["value"] = value;
    Write(j.dump());
}

void JsonLinesAnalytics::SetSessionTimeout(double seconds) {
    OrderedJson j;
    j["kind"] = "session_timeout";
    j["seconds"] = seconds;
    Write(j.dump());
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    OrderedJson j;
    j["kind"] = "event";
    j["name"] = name;
    // An explicit array, so an event without parameters writes [] rather than null.
    OrderedJson params = OrderedJson::array();
    for (const auto& p : parameters) {
        OrderedJson item;
        item["name"] = p.name;
        std::visit([&](const auto& v) { item["value"] = v; }, p.value);
        params.push_back(std::move(item));
    }
    j["params"] = std::move(params);
    Write(j.dump());
}

void JsonLinesAnalytics::TrackAdRevenue(const AdRevenueRecord& record) {
    OrderedJson j;
    j["kind"] = "ad_revenue";
    j["source"] = record.source;
    j["revenue"] = record.revenue;
    j["currency"] = record.currency;
    j["network"] = record.network;
    j["ad_unit"] = record.adUnit;
    j["placement"] = record.placement;
    Write(j.dump());
}

} // namespace engine
