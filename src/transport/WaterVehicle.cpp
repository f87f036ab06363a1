#include "src/transport/WaterVehicle.h"
