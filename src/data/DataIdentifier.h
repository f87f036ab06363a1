#pragma once

#include "engine/core/Component.h"

#include <string>

/// The identity of a scene object that saves state: every per-object saved key ends with it.
class DataIdentifier : public engine::Component {
public:
    std::string UniqueID;

    /// A fresh id: 32 lower-case hex digits, no hyphens. Authoring only; a committed id never changes.
    void ResetID();
    static std::string NewID();
};
