/*
 * Tracks the diver the game follows and puts pooled fish into the map. Update() copies the
 * followed object's position, and IsInRange() measures against that copy, not the live object.
 * Start() sets the map's music and then lets the daily reward open.
 */
#include "src/game/AquariumManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/audio/AudioManager.h"
#include "src/core/PoolObjects.h"
#include "src/game/DailyRewardOffer.h"
#include "src/game/GameManager.h"

#include <cmath>

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

engine::GameObject* AquariumManager::FocusingFisherMan() const {
    if (engine::GameObject* f = focusingFisherMan.Get()) return f;
    return player.Get();
}

RecylableObject* AquariumManager::SpawnFish(std::shared_ptr<MarinerData> data, const glm::vec3& initialPosition) {
    PoolObjects* pool = PoolObjects::Ins();
    if (!pool || !fishPrefab) {
        engine::Log::Error("AquariumManager: no pool or fish template to spawn a fish");
        return nullptr;
    }
    RecylableObject* fish = pool->SpawnObject(fishPrefab.Get(), initialPosition, &transform());
    if (!fish) return nullptr;
    // A pooled fish may still carry the scale of its earlier use.
    fish->transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* receiver = fish->GetComponent<IMarinerDataReceiver>()) receiver->SetData(std::move(data));
    return fish;
}

bool AquariumManager::IsInRange(const glm::vec3& position) const {
    // With both ranges at 30, a point 30 away on x and on z is still inside, though about 42 away
    // in a straight line.
    return std::abs(fishermanPosition.x - position.x) <= xRange && std::abs(fishermanPosition.z - position.z) <= zRange;
}

void AquariumManager::Start() {
    auto* audio = BrivoExtension::Common::Audio::AudioManager::Ins();
    if (GameManager* game = GameManager::Ins(); game && audio) audio->ChangeBGMusic(game->Configs().GameBGAudio.asset);
    DailyRewardOffer::OpenIfDue();
}

void AquariumManager::Update() {
    // With neither a focused diver nor a player, the last known position stays in use.
    if (engine::GameObject* f = FocusingFisherMan()) fishermanPosition = f->transform().Position();
}
