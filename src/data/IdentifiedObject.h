#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/data/DataIdentifier.h"

#include <string>

/// Base of components whose saved keys end with their object's UniqueID.
class IdentifiedObject : public engine::Behaviour {
public:
    engine::Ref<DataIdentifier> identifier;

    /// The identifier, taken from this object at first use (null when the object has none).
    DataIdentifier* Identifier();
    /// The UniqueID, or empty (logged) when the object has no identifier.
    std::string UniqueID();
};
