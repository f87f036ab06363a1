#pragma once

namespace BrivoExtension {

/// Content names of the saved-value forms and the timer.
void RegisterExtensionTypes();

} // namespace BrivoExtension
