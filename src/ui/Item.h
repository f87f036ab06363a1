#pragma once

#include "engine/core/Component.h"

#include <memory>

/// A view of one record; subclasses draw it.
template <class T> class Item : public engine::Behaviour {
public:
    std::shared_ptr<T> HoldingData;

    virtual void SetData(std::shared_ptr<T> data) { HoldingData = std::move(data); }
};
