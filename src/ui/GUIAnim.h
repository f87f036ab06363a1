#pragma once

#include "engine/core/Component.h"

#include <functional>

/// Open and close animation of a screen. The base has no animation and finishes at once.
class GUIAnim : public engine::Behaviour {
public:
    virtual void Open(std::function<void()> finish);
    virtual void Close(std::function<void()> finish);
};
