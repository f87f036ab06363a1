#pragma once

namespace BrivoExtension::Common {

/// Content names of the motion helpers and self-running scene components.
void RegisterMotionTypes();

} // namespace BrivoExtension::Common
