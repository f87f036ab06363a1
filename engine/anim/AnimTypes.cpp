/*
 * Describes the animation and effect types to the type registry: enums first, then records, with
 * the small types ahead of the larger ones built from them, and the two components last. The
 * strings are the names content uses, so renaming one cuts off content that still has the old
 * name. Three field names differ from their members: "kind", "default" and "controller". Index
 * members such as partIndex, toIndex and parameterIndex have no field here, because they are
 * resolved from the registered names and not written in content.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Bob.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SwimStroke.h"
#include "engine/anim/TailWiggle.h"
#include "engine/anim/WalkCycle.h"
#include "engine/assets/TypeBuilder.h"

namespace engine {

void RegisterAnimTypes() {
    // The type decides which setter an animator accepts for the parameter. Float and Int each have
    // their own storage; Bool and Trigger share the bool, but a Trigger is lowered again when a
    // transition that tests it begins.
    RegisterEnum<AnimatorParameterType>({{"Float", AnimatorParameterType::Float},
                                         {"Int", AnimatorParameterType::Int},
                                         {"Bool", AnimatorParameterType::Bool},
                                         {"Trigger", AnimatorParameterType::Trigger}});
    // If and IfNot test the parameter's bool and ignore the threshold. The other four compare its
    // number with the threshold, and Equals and NotEqual round the threshold first when the
    // parameter is an Int.
    RegisterEnum<AnimatorConditionMode>({{"If", AnimatorConditionMode::If},
                                         {"IfNot", AnimatorConditionMode::IfNot},
                                         {"Greater", AnimatorConditionMode::Greater},
                                         {"Less", AnimatorConditionMode::Less},
                                         {"Equals", AnimatorConditionMode::Equals},
                                         {"NotEqual", AnimatorConditionMode::NotEqual}});
    // CullTransforms skips writing the pose while the model is not visible; time, transitions and
    // events carry on in both modes.
    RegisterEnum<AnimatorCullingMode>({{"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
                                       {"CullTransforms", AnimatorCullingMode::CullTransforms}});
    // Chooses which of the world clock's two delta times AnimationSystem passes to Advance.
    RegisterEnum<AnimatorUpdateMode>(
        {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    RegisterEnum<ParticleShape>(
        {{"Point", ParticleShape::Point}, {"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}});
    RegisterEnum<ParticleStopAction>({{"None", ParticleStopAction::None},
                                      {"Disable", ParticleStopAction::Disable},
                                      {"Destroy", ParticleStopAction::Destroy}});

    // Clips and their generators.
    RegisterRecord<AnimationEventMarker>("AnimationEventMarker")
        .Field("name", &AnimationEventMarker::name)
        .Field("time", &AnimationEventMarker::time);
    // One key type serves position, rotation and scale, so what the value means depends on the
    // list it is in. Keys must be in ascending time order, because sampling does a binary search
    // on them.
    RegisterRecord<Vec3Key>("Vec3Key").Field("time", &Vec3Key::time).Field("value", &Vec3Key::value);
    // A channel left empty in content keeps the part's rest value. The part is named by path; its
    // partIndex stays -1 until it is resolved, and sampling skips such a track.
    RegisterRecord<PartTrack>("PartTrack")
        .Field("part", &PartTrack::part)
        .Field("position", &PartTrack::position)
        .Field("rotation", &PartTrack::rotation)
        .Field("scale", &PartTrack::scale);
    // Holds the fields the four generators below share through Base. AnimationClip stores
    // generators by pointer to this type, so a new kind needs a record of its own with the same
    // Base line before content can name it.
    RegisterRecord<ProceduralMotion>("ProceduralMotion")
        .Field("weight", &ProceduralMotion::weight)
        .Field("cycles", &ProceduralMotion::cycles)
        .Field("phaseOffset", &ProceduralMotion::phaseOffset);
    RegisterRecord<WalkCycle>("WalkCycle")
        .Base<ProceduralMotion>()
        .Field("leftLeg", &WalkCycle::leftLeg)
        .Field("rightLeg", &WalkCycle::rightLeg)
        .Field("leftArm", &WalkCycle::leftArm)
        .Field("rightArm", &WalkCycle::rightArm)
        .Field("body", &WalkCycle::body)
        .Field("legSwing", &WalkCycle::legSwing)
        .Field("armSwing", &WalkCycle::armSwing)
        .Field("bobHeight", &WalkCycle::bobHeight)
        .Field("bodyTwist", &WalkCycle::bodyTwist);
    RegisterRecord<SwimStroke>("SwimStroke")
        .Base<ProceduralMotion>()
        .Field("leftArm", &SwimStroke::leftArm)
        .Field("rightArm", &SwimStroke::rightArm)
        .Field("leftLeg", &SwimStroke::leftLeg)
        .Field("rightLeg", &SwimStroke::rightLeg)
        .Field("body", &SwimStroke::body)
        .Field("armSwing", &SwimStroke::armSwing)
        .Field("kickSwing", &SwimStroke::kickSwing)
        .Field("kickRate", &SwimStroke::kickRate)
        .Field("bodyRoll", &SwimStroke::bodyRoll)
        .Field("bobHeight", &SwimStroke::bobHeight);
    RegisterRecord<TailWiggle>("TailWiggle")
        .Base<ProceduralMotion>()
        .Field("segments", &TailWiggle::segments)
        .Field("amplitude", &TailWiggle::amplitude)
        .Field("growth", &TailWiggle::growth)
        .Field("lag", &TailWiggle::lag);
    RegisterRecord<Bob>("Bob")
        .Base<ProceduralMotion>()
        .Field("part", &Bob::part)
        .Field("offset", &Bob::offset)
        .Field("tilt", &Bob::tilt)
        .Field("tiltLag", &Bob::tiltLag);
    // A duration of 0.0001 s or less is timed as one second. Speed multiplies with the state's
    // speed, and motions are applied after tracks, so they work on the keyed pose.
    RegisterRecord<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("duration", &AnimationClip::duration)
        .Field("loop", &AnimationClip::loop)
        .Field("speed", &AnimationClip::speed)
        .Field("events", &AnimationClip::events)
        .Field("tracks", &AnimationClip::tracks)
        .Field("motions", &AnimationClip::motions);

    // The state machine.
    RegisterRecord<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("kind", &AnimatorParameter::type) // "type" is taken by component names
        .Field("default", &AnimatorParameter::defaultValue);
    // A condition names its parameter as text. If that name is not resolved to an index, the
    // condition fails and blocks its whole transition.
    RegisterRecord<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    // Units differ between these fields: duration is in seconds, while exitTime and offset count
    // cycles of a clip. An offset of 0.25 into a 2 s clip starts it at 0.5 s.
    RegisterRecord<AnimatorTransition>("AnimatorTransition")
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("offset", &AnimatorTransition::offset)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    // The value of speedParameter is read as a float and multiplies the state's speed, so a
    // parameter at 0 freezes the state.
    RegisterRecord<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("transitions", &AnimatorState::transitions);
    // List order matters for transitions: those in anyStateTransitions are tried before the
    // state's own, and the first match is taken.
    RegisterRecord<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("clips", &AnimatorController::clips)
        .Field("states", &AnimatorController::states)
        .Field("anyStateTransitions", &AnimatorController::anyStateTransitions)
        .Field("defaultState", &AnimatorController::defaultState);

    // Particles.
    RegisterRecord<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count);
    RegisterRecord<FloatKey>("FloatKey").Field("time", &FloatKey::time).Field("value", &FloatKey::value);
    RegisterRecord<ColorKey>("ColorKey").Field("time", &ColorKey::time).Field("color", &ColorKey::color);
    RegisterRecord<ParticleSettings>("ParticleSettings")
        .Field("duration", &ParticleSettings::duration)
        .Field("loop", &ParticleSettings::loop)
        .Field("startDelay", &ParticleSettings::startDelay)
        .Field("startLifetime", &ParticleSettings::startLifetime)
        .Field("startSpeed", &ParticleSettings::startSpeed)
        .Field("startSize", &ParticleSettings::startSize)
        .Field("startRotation", &ParticleSettings::startRotation)
        .Field("startColor", &ParticleSettings::startColor)
        .Field("startColorAlt", &ParticleSettings::startColorAlt)
        .Field("gravity", &ParticleSettings::gravity)
        .Field("drag", &ParticleSettings::drag)
        .Field("emissionRate", &ParticleSettings::emissionRate)
        .Field("bursts", &ParticleSettings::bursts)
        .Field("shape", &ParticleSettings::shape)
        .Field("radius", &ParticleSettings::radius)
        .Field("angle", &ParticleSettings::angle)
        .Field("sizeOverLife", &ParticleSettings::sizeOverLife)
        .Field("colorOverLife", &ParticleSettings::colorOverLife)
        .Field("maxParticles", &ParticleSettings::maxParticles)
        .Field("worldSpace", &ParticleSettings::worldSpace)
        .Field("texture", &ParticleSettings::texture);

    // Components.
    RegisterComponent<Animator>("Animator")
        .Field("controller", &Animator::controllerPath)
        .Field("speed", &Animator::speed)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .Field("cullingMode", &Animator::cullingMode)
        .Field("updateMode", &Animator::updateMode);
    // Time choice is a plain bool here, where Animator uses an enum; StepParticles reads it each
    // frame.
    RegisterComponent<ParticleSystem>("ParticleSystem")
        .Field("settings", &ParticleSystem::settings)
        .Field("preset", &ParticleSystem::preset)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("stopAction", &ParticleSystem::stopAction);
}

} // namespace engine
