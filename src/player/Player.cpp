/*
 * Ties stick input, the ground and sea checks, the mover and the animator together for the steered
 * diver. RegisterEvents reads the checker that GetNecessaryComponents finds, so the lookup must
 * come first; the checker's events then drive the motion state, the swim set, the vehicle shown
 * and the end of arcs. Input reaches the mover through OnChangeMovementInput, while Dive and Up
 * start arcs that end on ground or sea. isDiving lasts from take-off to landing and holds off
 * steering, saving and the walking and falling poses. Update paces the stay notifications and
 * position saves.
 */
#include "src/player/Player.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/audio/AudioManager.h"
#include "src/core/AnimationEventTrigger.h"
#include "src/core/Extensions.h"
#include "src/core/PoolObjects.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/core/Transformer.h"
#include "src/game/CameraController.h"
#include "src/game/GameManager.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/FootPrinter.h"
#include "src/player/IPlayerStayNotifier.h"
#include "src/player/IPlayerVehicles.h"
#include "src/player/PlayerCheats.h"
#include "src/player/PlayerConst.h"
#include "src/player/PlayerMover.h"
#include "src/player/SwimSet.h"
#include "src/player/catch/FishCatcher.h"
#include <cmath>

using BrivoExtension::PreferenceStoreExtension;

void Player::Awake() {
    // Set before the base Awake, so Current() already answers while that runs.
    current_.Reset(this);
    FisherMan::Awake();
}

void Player::OnDestroy() {
    FisherMan::OnDestroy();
    // Cleared only if it still points here; a player that has since taken the place keeps it.
    if (current_.Get() == this) current_.Reset();
}

void Player::GetNecessaryComponents() {
    swimSet_.Reset(GetComponentInChildren<SwimSet>(true));
    checker_.Reset(GetComponentInChildren<EnvirontmentChecker>(true));
    for (FootPrinter* f : gameObject().GetComponentsInChildren<FootPrinter>(true))
        footPrinters_.emplace_back(f);
    animationTrigger_.Reset(GetComponentInChildren<BrivoExtension::Animation::AnimationEventTrigger>(true));
    mover_.Reset(GetComponent<PlayerMover>());
    animator_.Reset(GetComponentInChildren<FishermanAnimator>(true));
}

void Player::Init() {
    if (const GameManager* game = GameManager::Ins()) {
        const AquariumConfigs& c = game->Configs();
        BrivoExtension::Common::Transformer::SetCollectFishMotion(
            {c.CollectFishUpMoveSpeed, c.CollectFishJumpSpeed, c.CollectFishDownSpeed, c.CollectFishHeight});
    }
    // Until this is set the mover turns the body but neither moves it nor applies gravity.
    if (PlayerMover* m = Mover()) m->CanMove = true;
    isActiving_ = true;
    if (SwimSet* s = Swim()) {
        s->SetOwner(this);
        s->Active(false);
    }
}

void Player::RegisterEvents() {
    subscriptions_.push_back(ControlPositionJoyStick::OnChangeMoveInput.Subscribe(
        [this](glm::vec2 input) { OnChangeMovementInput(input); }));
    for (engine::Subscription& s : PlayerCheats::Listen(GetWorld()))
        subscriptions_.push_back(std::move(s));
    EnvirontmentChecker* env = Checker();
    // Without a checker the input and cheat subscriptions above stay in force, but no landing or
    // sea entry is ever handled.
    if (!env) {
        engine::Log::Warningf("Player '{}' has no environment checker", gameObject().Name());
        return;
    }
    // Keeps each token in subscriptions_, since the handler captures this and must stop when
    // UnregisterEvents clears the list.
    auto on = [this](engine::Event<>& e, auto fn) { subscriptions_.push_back(e.Subscribe([this, fn] { fn(*this); })); };
    on(env->OnGround, [](Player& p) {
        // Sea wins over ground, so a player touching both swims. During a dive the pose is left
        // alone, because Dive starts while the ground is still underfoot.
        if (p.Checker()->IsOnSea) {
            if (auto* a = p.AnimationController()) a->ChangeMotionState(CharacterMotionState::Swim);
        } else if (!p.isDiving) {
            if (auto* a = p.AnimationController()) a->ChangeMotionState(CharacterMotionState::Locomotion);
        }
        for (auto& f : p.footPrinters_)
            if (FootPrinter* printer = f.Get()) printer->isActiving = p.Checker()->IsOnSand;
    });
    on(env->OnEnterGround, [](Player& p) {
        OnChangeEnvironment(VehicleType::Ground);
        p.isDiving = false;
        if (auto* m = p.Mover()) m->EndJump();
    });
    on(env->OnExitGround, [](Player& p) {
        // Gravity goes on lowering fallVelocity while the player stands, so two seconds of
        // standing would start a step off a ledge at about -19.6. An arc is skipped because Jump
        // has just set the upward speed it needs.
        if (auto* m = p.Mover(); m && !m->isJumping) m->ResetFallSpeed();
    });
    on(env->OnSea, [](Player& p) {
        OnChangeEnvironment(VehicleType::Water);
        if (auto* a = p.AnimationController()) a->ChangeMotionState(CharacterMotionState::Swim);
    });
    on(env->OnEnterSea, [](Player& p) {
        if (auto* v = p.Vehicles()) v->ChangeVehicle(VehicleType::Water);
        if (auto* s = p.Swim()) s->Active(true);
        // Any arc ends in the water, a straight jump up as much as a dive.
        if (auto* m = p.Mover()) m->EndJump();
        // Only Dive sets this flag, so a jump from Up enters the water without a splash.
        if (p.isDiving) {
            p.isDiving = false;
            p.SpawnSplash();
        }
    });
    on(env->OnExitSea, [](Player& p) {
        if (auto* s = p.Swim()) s->Active(false);
        if (auto* wet = p.getWetParticle.Get()) wet->Play();
        PlayRandomSound(p.outWaterSounds);
        if (auto* v = p.Vehicles()) v->ChangeVehicle(VehicleType::Ground);
    });
    on(env->OnEnterAir, [](Player& p) {
        if (auto* v = p.Vehicles()) v->SetCurrentVehicleActive(false);
    });
    on(env->OnExitAir, [](Player& p) {
        if (auto* v = p.Vehicles()) v->SetCurrentVehicleActive(true);
    });
    on(env->OnAir, [](Player& p) {
        if (p.isDiving) return;
        if (auto* a = p.AnimationController()) a->ChangeMotionState(CharacterMotionState::Fall);
    });
}

void Player::UnregisterEvents() {
    subscriptions_.clear();
}

bool Player::IsMoving() const {
    PlayerMover* m = Mover();
    return m && m->IsMoving;
}

void Player::OnChangeMovementInput(glm::vec2 input) {
    if (!IsActiving()) return;
    // In the air a full stick of 1 counts as 0.4, and a stick of 0.2 becomes 0.08: it still steers
    // the mover but no longer reaches the 0.1 that raises OnMove.
    if (EnvirontmentChecker* env = Checker(); env && env->IsOnAir) input *= kAirInputScale;
    if (isDiving || isDeepDiving) return;
    if (PlayerMover* m = Mover()) m->OnChangeMovementInput(input);
    const float strength = glm::length(input);
    if (strength > 0.1f) {
        OnMove();
        // The first real step refocuses the camera, once; the same flag also lets Update begin the
        // stay notifications.
        if (!isStartedWalk) {
            isStartedWalk = true;
            RefocusCamera();
        }
    }
    if (FishermanAnimator* a = AnimationController()) a->targetMoveSpeed = strength / 2.0f;
    if (IPlayerVehicles* v = Vehicles()) v->SetVehicleSpeed(strength / 2.0f);
}

IPlayerVehicles* Player::Vehicles() const {
    return gameObject().GetComponent<IPlayerVehicles>();
}

bool Player::Dive() {
    EnvirontmentChecker* env = Checker();
    PlayerMover* m = Mover();
    // All refusals come before isDiving is set, because the flag blocks input and is cleared only
    // by entering ground or sea.
    if (!env || !m || !env->IsOnGround || isDiving) return false;
    isDiving = true;
    if (FishermanAnimator* a = AnimationController()) {
        a->SetRandomDiveStyle();
        a->ChangeMotionState(CharacterMotionState::Dive);
    }
    // With the mover's default gravity, 12 up peaks after about 1.2 seconds some 7.3 higher, and 9
    // forward covers about 22 by the time the arc is back at its starting height.
    m->Jump(kDiveJumpForce, kDiveFallVelocity);
    return true;
}

void Player::Up() {
    // Zero force leaves the arc no sideways motion. The mover ignores steering until EndJump, but
    // isDiving stays false, so the falling pose may show.
    if (PlayerMover* m = Mover()) m->Jump(0.0f, kUpFallVelocity);
}

void Player::Active(bool value, bool playEffect) {
    FisherMan::Active(value, playEffect);
    if (engine::GameObject* c = character.Get()) c->SetActive(value);
    // The ridden vehicle goes and comes back with the figure (the diver hidden ashore while sailing).
    if (IPlayerVehicles* v = Vehicles()) v->SetCurrentVehicleActive(value);
}

void Player::PlayRandomSound(const std::vector<engine::AssetRef<engine::AudioClip>>& sounds) {
    auto* audio = BrivoExtension::Common::Audio::AudioManager::Ins();
    if (!audio || sounds.empty()) return;
    audio->PlaySFX(BrivoExtension::Common::RandomElement(sounds).asset);
}

void Player::SpawnSplash() {
    // The sound comes first so that it plays even when there is no pool or splash template.
    PlayRandomSound(diveEndSounds);
    BrivoExtension::Common::PoolObjects* pool = BrivoExtension::Common::PoolObjects::Ins();
    BrivoExtension::Common::RecylableObject* tpl = waterSplash.Get();
    if (!pool || !tpl) return;
    if (auto* splash = pool->SpawnObject(tpl, transform().Position() + glm::vec3(0.0f, 1.2f, 0.0f), nullptr))
        splash->transform().SetLocalScale(glm::vec3(1.2f));
}

void Player::Start() {
    if (CameraController* camera = CameraController::Ins()) camera->SetCameraFollow(startCFT.Get(), true);
    LoadLastPosition();
}

bool Player::InsideMap(const glm::vec3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    engine::World* world = engine::World::Current();
    if (!world) return false;
    // Inside the map means some ground or sea lies under (or just over) the point.
    constexpr float kProbeAbove = 50.0f, kProbeLength = 200.0f;
    engine::RaycastHit hit;
    // The ray runs from 50 above the point to 150 below it: for a height of 0, from 50 down to
    // -150. Starting above lets a point slightly under the surface still count as inside.
    return engine::PhysicsWorld::Of(*world).Raycast(
        p + glm::vec3(0.0f, kProbeAbove, 0.0f), {0.0f, -1.0f, 0.0f}, kProbeLength,
        EnvirontmentChecker::kGroundLayerMask | EnvirontmentChecker::kSeaLayerMask, hit);
}

void Player::LoadLastPosition() {
    const glm::vec3 startPoint = transform().Position();
    glm::vec3 saved = PreferenceStoreExtension::GetVector3(PlayerConst::PLAYER_LAST_POSITION_KEY, startPoint);
    // The start point doubles as the default, so an equal value needs no probe; it is also the
    // fallback for a save that is not finite or has nothing beneath it.
    if (saved != startPoint && !InsideMap(saved)) {
        engine::Log::Warningf("Saved player position ({}, {}, {}) is off the map; starting at the scene's start point",
                              saved.x, saved.y, saved.z);
        saved = startPoint;
    }
    transform().SetPosition(saved + glm::vec3(0.0f, 1.0f, 0.0f));
    // Drops the fall speed gathered before the move, so the player settles from the raised point
    // at rest.
    if (PlayerMover* m = Mover()) m->ResetFallSpeed();
}

bool Player::CanSavePosition() const {
    const EnvirontmentChecker* env = Checker();
    const PlayerMover* m = Mover();
    if (!env || (!env->IsOnGround && !env->IsOnSea)) return false;
    // The arc flags are tested as well as the ground, since an arc begins while the player still
    // stands on it; a save then would keep a place in mid-flight.
    return !isDiving && !isDeepDiving && !(m && m->isJumping);
}

void Player::SavePosition() {
    PreferenceStoreExtension::SetVector3(PlayerConst::PLAYER_LAST_POSITION_KEY, transform().Position());
}

void Player::Update() {
    if (PlayerMover* m = Mover()) {
        const FishCatcher* catcher = Catcher();
        // Selects the catch speed in the mover, which takes effect with the next movement input,
        // as that is where the velocity is scaled.
        m->IsCatchingFish = catcher && catcher->IsCatching();
        // The swimming catch pose follows the catch.
        if (FishermanAnimator* fa = AnimationController())
            if (engine::Animator* a = fa->animator.Get(); a && a->HasParameter("IsCatching"))
                a->SetBool("IsCatching", m->IsCatchingFish);
    }
    if (engine::Input* in = engine::Input::Current(); in && in->GetKeyDown("space")) Dive();
    // The order matters: the pacing caller is asked only once walking has begun, and likewise
    // saveCaller only when the place may be saved.
    if (isStartedWalk && caller.Call())
        for (IPlayerStayNotifier* n : gameObject().GetComponents<IPlayerStayNotifier>())
            n->NotifyStayingTriggers();
    if (CanSavePosition() && saveCaller.Call()) SavePosition();
}
