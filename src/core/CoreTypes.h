#pragma once

namespace BrivoExtension::Common {

/// Content names of every class of the foundation kit (saved-value forms and motion helpers included).
void RegisterCoreTypes();

} // namespace BrivoExtension::Common
