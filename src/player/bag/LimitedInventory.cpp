/*
 * Works out refills from a saved start time instead of a running timer. A consume that leaves the
 * cap saves the start, and Refill later turns the seconds since then into units and moves the
 * start forward. The count and the start live in separate preference entries, both keyed by the
 * item's ID, so units earned between two calls are added by the later one.
 */
#include "src/player/bag/LimitedInventory.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

bool ValidParts(int y, int mo, int d, int h, int mi, int s) {
    return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h <= 23 && mi >= 0 &&
           mi <= 59 && s >= 0 && s <= 59;
}

} // namespace

bool LimitedInventory::ParseDate(const std::string& text, engine::DateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int used = 0;
    // %n is not counted in the result, so seven means the date, the separator and the time were
    // all read.
    if (std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d%n", &y, &mo, &d, &sep, &h, &mi, &s, &used) == 7 &&
        (sep == 'T' || sep == ' ') && ValidParts(y, mo, d, h, mi, s)) {
        out = engine::DateTime::FromParts(y, mo, d, h, mi, s, engine::DateTimeKind::Local);
        return true;
    }
    used = 0;
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%n", &mo, &d, &y, &h, &mi, &s, &used) == 6) {
        // What follows the seconds may be only spaces and an AM or PM mark. The 12-hour clock is
        // turned into 24 hours: 3 PM becomes 15, 12 PM stays 12 and 12 AM becomes 0.
        std::string rest = text.substr(static_cast<std::size_t>(used));
        std::erase_if(rest, [](unsigned char c) { return std::isspace(c); });
        for (char& c : rest)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (rest == "PM" && h < 12) h += 12;
        if (rest == "AM" && h == 12) h = 0;
        if ((rest.empty() || rest == "AM" || rest == "PM") && ValidParts(y, mo, d, h, mi, s)) {
            out = engine::DateTime::FromParts(y, mo, d, h, mi, s, engine::DateTimeKind::Local);
            return true;
        }
    }
    return false;
}

engine::DateTime LimitedInventory::TimeStartCountDownHeart() const {
    const std::string key = TIME_START_COUNT_DOWN_KEY + ID;
    const std::string text = engine::Prefs().GetString(key);
    engine::DateTime start;
    if (!text.empty() && ParseDate(text, start)) return start;
    if (!text.empty())
        engine::Log::Warning("Unreadable refill start '" + text + "' under " + key + "; counting from now");
    return engine::Calendar::Now();
}

void LimitedInventory::SetTimeStartCountDownHeart(const engine::DateTime& value) {
    engine::Prefs().SetString(TIME_START_COUNT_DOWN_KEY + ID, value.ToIso());
}

void LimitedInventory::OnComsume(int quantityBefore) {
    // Leaving the cap starts a period; below it the running period goes on.
    if (quantityBefore >= MaxQuantity) SetTimeStartCountDownHeart(engine::Calendar::Now());
}

int LimitedInventory::Refill() {
    if (IsFull()) return 0;
    const engine::DateTime start = TimeStartCountDownHeart();
    const engine::DateTime now = engine::Calendar::Now();
    // A clock set back gives a negative span, which counts as no time passed.
    const long long elapsed = std::max(0LL, static_cast<long long>(std::floor(now.SecondsSince(start))));
    if (TimeRefill <= 0) return 0;
    const long long units = elapsed / TimeRefill;
    if (units > 0) {
        SetQuantity(static_cast<int>(std::min<long long>(Quantity() + units, MaxQuantity)));
        // The start moves by whole units only, so the part of a period already waited is kept.
        // With TimeRefill 60 and 150 seconds elapsed, 2 units are earned, the start moves 120
        // seconds and 30 seconds remain.
        SetTimeStartCountDownHeart(start.AddSeconds(double(units * TimeRefill)));
    }
    return std::max(0, TimeRefill - static_cast<int>(elapsed % TimeRefill));
}
