#pragma once

#include "engine/core/Ref.h"
#include "src/ui/follow/TransformFollowerUI.h"

#include <string>
#include <vector>

namespace engine {
class UiImage;
}

/// A mood picture over a character.
class EmojiUI : public TransformFollowerUI {
public:
    engine::Ref<engine::UiImage> emojiImage;
    /// Sprite names, indexed by the emoji type.
    std::vector<std::string> emojiSprites;

    /// A type outside the list leaves the picture as it is (logged).
    void SetEmoji(int type);
};
