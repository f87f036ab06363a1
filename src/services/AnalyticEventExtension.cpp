/*
 * Makes event names uniform in one pass over the bytes, with plain ASCII comparisons that don't
 * depend on the locale.
 */
#include "src/services/AnalyticEventExtension.h"

namespace API::LogEvent {

std::string AnalyticEventExtension::ToAnalyticEvent(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    bool inRun = false;
    for (unsigned char c : name) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum) {
            out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
            inRun = false;
        } else if (!inRun) {
            // Only the first byte of a run writes "_", so a two-byte UTF-8 letter gives one, not
            // two.
            out.push_back('_');
            inRun = true;
        }
    }
    return out;
}

} // namespace API::LogEvent
