#pragma once

/// Registers the locked features and unlock conditions with the content registry.
/// Needs the data types (IdentifiedObject) registered first.
void RegisterProgressTypes();
