#pragma once

namespace engine {

/// Registers every UI component, record and enum with the content registry.
void RegisterUiTypes();

} // namespace engine
