/*
 * Keeps at most one emoji bubble per character, spawned from the shared pool under the follow
 * target or the character itself.
 */
#include "src/player/catch/Charater.h"

#include "engine/core/GameObject.h"
#include "src/core/PoolObjects.h"

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

void Charater::Awake() {
    RegisterEvents();
}

// The old bubble goes first, so when no pool, template or bubble is available the character ends
// with no emoji and type -1.
void Charater::ChangeEmoji(int emojiType) {
    HideEmoji();
    PoolObjects* pools = PoolObjects::Ins();
    if (!pools || !emojiPrefab) return;
    engine::GameObject* anchor = emojiFollowTarget ? emojiFollowTarget.Get() : &gameObject();
    RecylableObject* bubble = pools->SpawnObject(emojiPrefab.Get(), &anchor->transform());
    if (!bubble) return;
    if (auto* e = bubble->GetComponent<IEmojiBubble>()) e->SetEmoji(emojiType);
    currentEmoji.Reset(bubble);
    emojiType_ = emojiType;
}

void Charater::HideEmoji() {
    if (RecylableObject* e = currentEmoji.Get()) e->Recyle();
    currentEmoji.Reset();
    emojiType_ = -1;
}

void Charater::Recyle() {
    if (!IsAvailable()) return;
    // The bubble is a pooled object of its own, so it is returned before the character is.
    HideEmoji();
    RecylableObject::Recyle();
}
