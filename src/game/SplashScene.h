#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

/// Starts loading the saved map once the persistent managers exist.
class SplashScene : public engine::Behaviour {
public:
    std::vector<std::string> datas;

    void Start() override;
};
