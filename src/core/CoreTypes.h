#pragma once

namespace BrivoExtension::Common {

/// Content names of the foundation kit's components.
void RegisterCoreTypes();

} // namespace BrivoExtension::Common
