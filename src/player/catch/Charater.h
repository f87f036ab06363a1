#pragma once

#include "engine/core/Ref.h"
#include "src/core/RecylableObject.h"

/// A bubble that shows one emoji (its look is the template's).
class IEmojiBubble {
public:
    virtual ~IEmojiBubble() = default;
    virtual void SetEmoji(int emojiType) = 0;
};

/// A pooled character with an emoji bubble floating over it.
class Charater : public BrivoExtension::Common::RecylableObject {
public:
    /// Pooled bubble template.
    engine::Ref<BrivoExtension::Common::RecylableObject> emojiPrefab;
    /// Where the bubble floats; this object when unset.
    engine::Ref<engine::GameObject> emojiFollowTarget;

    BrivoExtension::Common::RecylableObject* CurrentEmoji() const { return currentEmoji.Get(); }
    /// The emoji shown, or -1 while none is.
    int CurrentEmojiType() const { return currentEmoji ? emojiType_ : -1; }

    void ChangeEmoji(int emojiType);
    void HideEmoji();
    void Recyle() override;

    void Awake() override;

protected:
    virtual void RegisterEvents() {}
    virtual void OnCollectObject() {}
    virtual void OnEmptyObject() {}

private:
    engine::Ref<BrivoExtension::Common::RecylableObject> currentEmoji;
    int emojiType_ = -1;
};
