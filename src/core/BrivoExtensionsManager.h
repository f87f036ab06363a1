#pragma once

#include "src/core/AutoInstantiateSingletonBrivo.h"

/// The long-lived host on which framework code starts routines that must outlive
/// their caller's object (timers, UI effects), and the haptics context.
class BrivoExtensionsManager : public AutoInstantiateSingletonBrivo<BrivoExtensionsManager> {
public:
    void SetUp() override;
    void SetMobileFPS();
};
