/*
 * Lets a money pile be picked up by walking into its trigger, and credits its value when it is
 * collected. OnEnter only hands the pile to the player; the credit, burst and sound happen in
 * OnPlayerCollect, which Product::OnCollected calls. Pooled piles are reused, so OnSpawn clears
 * the credited flag and switches the trigger back on.
 */
#include "src/aquarium/MoneyProduct.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/audio/AudioManager.h"
#include "src/core/PoolObjects.h"
#include "src/core/Transformer.h"
#include "src/data/DataManager.h"
#include "src/player/Player.h"
#include "src/player/PlayerTrigger.h"

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::Audio::AudioManager;

void MoneyProduct::Init(const glm::vec3& startPosition, const glm::vec3& startRotation) {
    transform().SetPosition(startPosition);
    transform().SetLocalEulerAngles(startRotation);
    transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* t = Transformer()) t->ResetGraphicScale();
}

void MoneyProduct::OnSpawn() {
    Product::OnSpawn();
    credited_ = false;
    if (PlayerTrigger* t = trigger.Get()) t->Active(true);
}

void MoneyProduct::Start() {
    if (PlayerTrigger* t = trigger.Get()) onEnter_ = t->OnEnter.Subscribe([this](Player& p) { OnEnter(p); });
}

void MoneyProduct::OnEnter(Player& player) {
    // Off first: the player's own collection may re-enter the volume on the way up.
    if (PlayerTrigger* t = trigger.Get()) t->Active(false);
    if (!IsAvailable()) return;
    player.Collect(this);
}

void MoneyProduct::OnPlayerCollect() {
    if (credited_) return;
    // Set before the value is looked at, so a pile worth 0 also plays its burst and sound only
    // once per spawn.
    credited_ = true;
    // Piles held by a container carry 0, so they skip the credit but still go on to the burst and
    // sound.
    if (value > 0) {
        if (DataManager* dm = DataManager::Ins())
            dm->EarnMoney(value);
        else
            engine::Log::Warningf("{}: no DataManager to credit {}", gameObject().Path(), value);
    }
    if (PoolObjects* pools = PoolObjects::Ins(); pools && collectFx)
        pools->SpawnObject(collectFx.Get(), transform().Position());
    if (collectSound.empty()) return;
    const auto& clip = collectSound[static_cast<std::size_t>(engine::Random::Range(0, int(collectSound.size())))];
    // Many piles picked up together sound as one: the retrigger interval thins them.
    if (AudioManager* audio = AudioManager::Ins()) audio->PlayDelaySFX(clip.asset, kSoundDelay);
}
