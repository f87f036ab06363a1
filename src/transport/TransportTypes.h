#pragma once

/// Registers the ships, vehicles, pets and the model shop.
void RegisterTransportTypes();
