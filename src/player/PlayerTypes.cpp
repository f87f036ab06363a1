/*
 * Registers component types under string names and ties each listed field name to a class member
 * through a member pointer. RegisterPlayerTypes runs the marine registrations first, then its own,
 * then the catching ones. The strings are independent of the C++ names: renaming a class or member
 * in code leaves its registered name as it was. The compiler checks the member pointer but not the
 * string, so a mistyped name still builds.
 */
#include "src/player/PlayerTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "src/core/AnimationEventTrigger.h"
#include "src/core/RecylableObject.h"
#include "src/marine/MarineTypes.h"
#include "src/player/BaseInteractionPoint.h"
#include "src/player/CharacterJumper.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/player/CustomDynamicJoystick.h"
#include "src/player/DiveBoard.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/FloatingRope.h"
#include "src/player/FootPrint.h"
#include "src/player/FootPrinter.h"
#include "src/player/JumpTrigger.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "src/player/PlayerTrigger.h"
#include "src/player/PlayerTriggerDispatcher.h"
#include "src/player/SwimSet.h"
#include "src/player/bag/FishBag.h"
#include "src/player/catch/CatchTypes.h"

using engine::RegisterComponent;
using engine::RegisterRecord;

void RegisterPlayerTypes() {
    RegisterMarineTypes();
    // No fields are listed: the dispatcher looks up the Player on its own object, and its list of
    // stay triggers is built from contacts.
    RegisterComponent<PlayerTriggerDispatcher>("PlayerTriggerDispatcher");
    // Trigger is declared as the base. The two events and the staying player are run-time state
    // and get no names.
    RegisterComponent<PlayerTrigger>("PlayerTrigger").Base<Trigger>();
    RegisterComponent<BaseInteractionPoint>("BaseInteractionPoint")
        .Base<LockedFeature>()
        .Field("trigger", &BaseInteractionPoint::trigger)
        .Field("highlighter", &BaseInteractionPoint::highlighter);

    RegisterComponent<FishermanAnimator>("FishermanAnimator")
        .Field("animator", &FishermanAnimator::animator)
        .Field("changeSpeed", &FishermanAnimator::changeSpeed);
    // This gravityScale and the one on CharacterJumper are separate members, so tuning one leaves
    // the other alone.
    RegisterComponent<PlayerMover>("PlayerMover")
        .Field("mainBody", &PlayerMover::mainBody)
        .Field("rotationSpeed", &PlayerMover::rotationSpeed)
        .Field("gravityScale", &PlayerMover::gravityScale);
    RegisterComponent<EnvirontmentChecker>("EnvirontmentChecker")
        .Field("raycastPoint", &EnvirontmentChecker::raycastPoint)
        .Field("canCheckGround", &EnvirontmentChecker::canCheckGround)
        .Field("canCheckAir", &EnvirontmentChecker::canCheckAir)
        .Field("canCheckSea", &EnvirontmentChecker::canCheckSea)
        .Field("groundLayerMask", &EnvirontmentChecker::groundLayerMask)
        .Field("seaLayerMask", &EnvirontmentChecker::seaLayerMask)
        .Field("raycastDistance", &EnvirontmentChecker::raycastDistance);
    RegisterComponent<FloatingRope>("FloatingRope")
        .Field("clearance", &FloatingRope::clearance)
        .Field("reach", &FloatingRope::reach)
        .Field("maxSink", &FloatingRope::maxSink)
        .Field("step", &FloatingRope::step)
        .Field("fadeFrom", &FloatingRope::fadeFrom)
        .Field("fadeDepth", &FloatingRope::fadeDepth)
        .Field("floats", &FloatingRope::floats);
    // A plain struct rather than a component, so it is registered as a record; SwimSet's finSets
    // is a list of these. The position in that list is the level: the first entry is level 0, so
    // reordering entries changes which fins a level shows.
    RegisterRecord<SwimSetLevel>("SwimSetLevel").Field("fins", &SwimSetLevel::fins);
    // The owner, the current level and the two state flags are not listed; SwimSet's methods set
    // them while the game runs.
    RegisterComponent<SwimSet>("SwimSet")
        .Field("trail", &SwimSet::trail)
        .Field("divingMask", &SwimSet::divingMask)
        .Field("waveParticle", &SwimSet::waveParticle)
        .Field("finSets", &SwimSet::finSets);
    // The member is moveThreshold_ but its registered name has no trailing underscore; the other
    // three names match their members exactly.
    RegisterComponent<CustomDynamicJoystick>("CustomDynamicJoystick")
        .Field("moveThreshold", &CustomDynamicJoystick::moveThreshold_)
        .Field("radius", &CustomDynamicJoystick::radius)
        .Field("background", &CustomDynamicJoystick::background)
        .Field("handle", &CustomDynamicJoystick::handle);
    // The leading underscore and the capital J are part of the registered names.
    RegisterComponent<ControlPositionJoyStick>("ControlPositionJoyStick")
        .Field("_mJoyStick", &ControlPositionJoyStick::_mJoyStick)
        .Field("disableWhenNotUse", &ControlPositionJoyStick::disableWhenNotUse)
        .Field("JoyStickParent", &ControlPositionJoyStick::JoyStickParent);
    RegisterComponent<DiveBoard>("DiveBoard").Field("anim", &DiveBoard::anim).Field("diveSound", &DiveBoard::diveSound);
    RegisterComponent<JumpTrigger>("JumpTrigger");
    RegisterComponent<CharacterJumper>("CharacterJumper")
        .Field("gravityScale", &CharacterJumper::gravityScale)
        .Field("characterController", &CharacterJumper::characterController);
    // The base is written with its full namespace because no using declaration here brings it in.
    RegisterComponent<FootPrint>("FootPrint")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("timeStay", &FootPrint::timeStay)
        .Field("timeFade", &FootPrint::timeFade)
        .Field("originalAlpha", &FootPrint::originalAlpha)
        .Field("sr", &FootPrint::sr);
    // The names caller and trigger also appear on other types; each is bound to its own class's
    // member, so sharing a name links nothing.
    RegisterComponent<FootPrinter>("FootPrinter")
        .Field("eventKey", &FootPrinter::eventKey)
        .Field("printPos", &FootPrinter::printPos)
        .Field("footPrintPrefab", &FootPrinter::footPrintPrefab)
        .Field("caller", &FootPrinter::caller)
        .Field("trigger", &FootPrinter::trigger);
    // Two pairs are easy to mix up here: activeCFT with startCFT, and caller with saveCaller. Keep
    // each string beside its own member when editing.
    RegisterComponent<Player>("Player")
        .Field("activeCFT", &Player::activeCFT)
        .Field("maxObject", &Player::maxObject)
        .Field("collectPosition", &Player::collectPosition)
        .Field("fishBagAnchor", &Player::fishBagAnchor)
        .Field("fishBag", &Player::fishBag)
        .Field("smokeParticle", &Player::smokeParticle)
        .Field("moneyPrefab", &Player::moneyPrefab)
        .Field("getWetParticle", &Player::getWetParticle)
        .Field("waterSplash", &Player::waterSplash)
        .Field("startCFT", &Player::startCFT)
        .Field("character", &Player::character)
        .Field("diveEndSounds", &Player::diveEndSounds)
        .Field("outWaterSounds", &Player::outWaterSounds)
        .Field("caller", &Player::caller)
        .Field("saveCaller", &Player::saveCaller);
    RegisterCatchTypes();
}
