#pragma once

#include "engine/core/Component.h"

namespace BrivoExtension::Common {

/// A component that registers itself with the service registry under its own run-time type
/// when it is created.
class Service : public engine::Behaviour {
public:
    void Awake() override;
};

} // namespace BrivoExtension::Common
