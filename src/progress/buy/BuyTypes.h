#pragma once

/// Registers the buy zones, buy points and their labels.
void RegisterBuyTypes();
