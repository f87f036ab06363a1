#pragma once

#include "engine/core/Ref.h"
#include "src/ui/follow/TransformFollowerUI.h"

namespace engine {
class Text;
}

/// The lock badge over a creature the player's level does not allow yet, with that level.
class FishLock : public TransformFollowerUI {
public:
    engine::Ref<engine::Text> levelText;

    void SetLevel(int level);
};
