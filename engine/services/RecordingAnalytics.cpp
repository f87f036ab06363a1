/*
 * Copies out the names of the recorded events, with repeated names kept.
 */
#include "engine/services/RecordingAnalytics.h"

namespace engine {

std::vector<std::string> RecordingAnalytics::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events)
        names.push_back(e.name);
    return names;
}

} // namespace engine
