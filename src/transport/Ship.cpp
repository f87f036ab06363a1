/*
 * Switches a boat between sailing and lying idle, and joins the joystick, the mover, the fish
 * catcher and the bag. Active is the central switch: it sets the catcher, resets the mover and
 * shows or hides the figure in the boat. While sailing, stick input goes straight to the mover,
 * and Update tells it whether a catch is under way, which changes its speed. The capacity bonus
 * and docking are separate calls made by the boat's users.
 */
#include "src/transport/Ship.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "src/audio/AudioManager.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/player/bag/BagData.h"
#include "src/player/catch/FishCatcher.h"
#include "src/transport/ShipMover.h"

void Ship::GetNecessaryComponents() {
    if (!mover) mover.Reset(GetComponent<ShipMover>());
}

void Ship::RegisterEvents() {
    onInput_ = ControlPositionJoyStick::OnChangeMoveInput.Subscribe([this](glm::vec2 input) {
        if (ShipMover* m = mover.Get()) m->OnChangeMovementInput(input);
    });
}

void Ship::UnregisterEvents() {
    onInput_ = {};
}

void Ship::Start() {
    if (FishCatcher* c = Catcher()) c->Active(false);
    Active(false, false);
}

void Ship::Update() {
    if (ShipMover* m = mover.Get()) m->IsCatchingFish = Catcher() && Catcher()->IsCatching();
}

bool Ship::IsSailing() const {
    return IsActiving();
}

void Ship::Active(bool value, bool withEffect) {
    FisherMan::Active(value, withEffect);
    // Sailing, the bag still decides: a full bag keeps the catcher off.
    if (FishCatcher* c = Catcher()) c->Active(value && (!MainBagData() || MainBagData()->CanGet()));
    if (ShipMover* m = mover.Get()) {
        m->IsActive = value;
        // Keeps the heading it lies at: a fixed default would spin the boat round in its berth.
        const engine::GameObject* g = m->graphic.Get();
        m->targetRotation = g ? g->transform().LocalRotation() : ShipMover::DefaultHeading();
        // The mover ignores the stick while inactive, so a throttle left from the last trip would
        // drive the boat off as soon as it is taken again.
        m->movementSpeed = 0.0f;
        m->movementSpeedInput = 0.0f;
    }
    if (engine::GameObject* p = playerModel.Get()) p->SetActive(value);
    if (engine::GameObject* marker = maxObject.Get()) marker->SetActive(false);
    if (!value) return;
    if (auto* audio = BrivoExtension::Common::Audio::AudioManager::Ins(); audio && activeSound.asset)
        audio->PlaySFX(activeSound.asset);
    if (FishCatcher* c = Catcher()) c->SetReduceTimeCatch(reduceTimeCatch);
}

void Ship::ChangeCapacity(int delta) {
    if (const auto& bag = MainBagData()) bag->SetCapacity(bag->Capacity() + delta);
}

void Ship::BonusCapacity() {
    // Once per trip: a second call would leave the bag larger after docking.
    if (hasBonus_) return;
    hasBonus_ = true;
    ChangeCapacity(bonusCapacity);
}

void Ship::RemoveBonusCapacity() {
    if (!hasBonus_) return;
    hasBonus_ = false;
    // Takes back exactly what was added, provided `bonusCapacity` has not changed during the trip:
    // a bag of 10 with a bonus of 3 goes to 13 and returns to 10.
    ChangeCapacity(-bonusCapacity);
}

// Call it after Active(false): an active mover writes the position and the graphic's rotation each
// frame and would fight both tweens.
void Ship::SetDock(engine::Transform& dock) {
    engine::Transform& t = transform();
    const glm::vec3 to = dock.Position();
    engine::TransformTween::Move(t, {to.x, t.Position().y, to.z}, kDockTime).SetTarget(&gameObject());
    if (ShipMover* m = mover.Get())
        if (engine::GameObject* g = m->graphic.Get()) {
            // The graphic turns in its parent's space; the berth's heading is given in the world's.
            const glm::quat parent =
                g->transform().Parent() ? g->transform().Parent()->Rotation() : glm::quat(1, 0, 0, 0);
            // Removing the parent's rotation leaves the local part: with the parent turned 90
            // degrees about y and the dock 120, the graphic turns to 30.
            const glm::vec3 euler = engine::Transform::QuatToEuler(glm::inverse(parent) * dock.Rotation());
            engine::TransformTween::LocalRotate(g->transform(), euler, kDockTime).SetTarget(&gameObject());
        }
}
