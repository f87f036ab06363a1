#pragma once

#include "engine/assets/AssetRef.h"

/// An amount of one kind of record ("3 clownfish").
template <class T> struct QuantityData {
    engine::AssetRef<T> Data;
    int Quantity = 0;
};
