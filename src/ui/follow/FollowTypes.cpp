/*
 * Registers the follower components by name, together with the fields that can be set by name. The
 * strings are separate from the C++ identifiers, so renaming a member does not rename its
 * registered field.
 */
#include "src/ui/follow/FollowTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/ui/follow/AtmProgressUI.h"
#include "src/ui/follow/BaseGetBonusFUI.h"
#include "src/ui/follow/EmojiUI.h"
#include "src/ui/follow/TransformFollowerManager.h"
#include "src/ui/follow/TransformFollowerUI.h"
#include "src/ui/follow/UIFollowPoint.h"

namespace game {

void RegisterFollowTypes() {
    using BrivoExtension::Common::RecylableObject;
    using engine::RegisterComponent;
    RegisterComponent<TransformFollowerManager>("TransformFollowerManager")
        .Field("worldFollowerParent", &TransformFollowerManager::worldFollowerParent)
        .Field("mainCavas", &TransformFollowerManager::mainCavas)
        .Field("boundOffset", &TransformFollowerManager::boundOffset);
    // Registered ahead of the three follower kinds below that name it as their base. The target
    // and its remembered position are not listed, because SetFollowTarget fills them at run time.
    RegisterComponent<TransformFollowerUI>("TransformFollowerUI")
        .Base<RecylableObject>()
        .Field("notFollowByTransform", &TransformFollowerUI::notFollowByTransform)
        .Field("rect", &TransformFollowerUI::rect)
        .Field("parent", &TransformFollowerUI::parent);
    // The registered name differs from the class name: this is BaseFollowPoint.
    RegisterComponent<BaseFollowPoint>("UIFollowPoint").Field("followerPrefab", &BaseFollowPoint::followerPrefab);
    // Adds no field of its own, since its callback is a function set from code.
    RegisterComponent<BaseGetBonusFUI>("BaseGetBonusFUI").Base<TransformFollowerUI>();
    RegisterComponent<EmojiUI>("EmojiUI")
        .Base<TransformFollowerUI>()
        .Field("emojiImage", &EmojiUI::emojiImage)
        .Field("emojiSprites", &EmojiUI::emojiSprites);
    RegisterComponent<AtmProgressUI>("AtmProgressUI")
        .Base<TransformFollowerUI>()
        .Field("moneyRewardText", &AtmProgressUI::moneyRewardText);
}

} // namespace game
