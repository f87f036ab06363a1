#pragma once

#include "src/transport/Vehicle.h"

/// A vehicle ridden at sea.
class WaterVehicle : public Vehicle {};
