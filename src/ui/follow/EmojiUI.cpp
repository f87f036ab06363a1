/*
 * Picks a character's mood picture by its index in the sprite list.
 */
#include "src/ui/follow/EmojiUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiImage.h"

void EmojiUI::SetEmoji(int type) {
    // With three sprites, 0 to 2 are accepted, while -1 and 3 are refused.
    if (type < 0 || type >= static_cast<int>(emojiSprites.size())) {
        engine::Log::Warningf("{}: no emoji {} (has {})", gameObject().Path(), type, emojiSprites.size());
        return;
    }
    if (engine::UiImage* img = emojiImage.Get()) img->SetSpriteName(emojiSprites[static_cast<std::size_t>(type)]);
}
