#pragma once

namespace game {

/// Content names of the data records, the tuning records, the saved-state manager and the
/// object identity; also makes the content validator require the eight data tables.
void RegisterDataTypes();

} // namespace game
