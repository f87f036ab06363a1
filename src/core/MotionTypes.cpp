/*
 * Binds the names used in content to the component types and to those members that content may
 * set. The strings are separate from the C++ identifiers, so renaming a member leaves its content
 * name as it was, while changing a string changes what content has to say.
 */
#include "src/core/MotionTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/core/AnimationEventTrigger.h"
#include "src/core/AutoActiveRenderer.h"
#include "src/core/DoOffsetAnim.h"
#include "src/core/FixedRotation.h"
#include "src/core/ObjectsSort.h"
#include "src/core/Transformer.h"

namespace BrivoExtension::Common {

void RegisterMotionTypes() {
    // Listed ahead of ObjectsSort, whose sortMode field has this type.
    engine::RegisterEnum<SortMode>(
        {{"First", SortMode::First}, {"Middle", SortMode::Middle}, {"Last", SortMode::Last}});
    engine::RegisterComponent<Transformer>("Transformer").Field("graphic", &Transformer::graphic);
    // The content name differs from the class name, and no fields are exposed.
    engine::RegisterComponent<Animation::AnimationEventTrigger>("BrivoAnimationEventTrigger");
    // Each distance matters only when the flag of the same axis is set.
    engine::RegisterComponent<ObjectsSort>("ObjectsSort")
        .Field("sortMode", &ObjectsSort::sortMode)
        .Field("distanceBetweenX", &ObjectsSort::distanceBetweenX)
        .Field("distanceBetweenY", &ObjectsSort::distanceBetweenY)
        .Field("distanceBetweenZ", &ObjectsSort::distanceBetweenZ)
        .Field("sortByX", &ObjectsSort::sortByX)
        .Field("sortByY", &ObjectsSort::sortByY)
        .Field("sortByZ", &ObjectsSort::sortByZ);
    engine::RegisterComponent<AutoActiveRenderer>("AutoActiveRenderer")
        .Field("_renderer", &AutoActiveRenderer::_renderer);
    engine::RegisterComponent<DoOffsetAnim>("DoOffsetAnim")
        .Field("deltaSpeed", &DoOffsetAnim::deltaSpeed)
        .Field("render", &DoOffsetAnim::render);
    engine::RegisterComponent<FixedRotation>("FixedRotation").Field("worldRotation", &FixedRotation::worldRotation);
}

} // namespace BrivoExtension::Common
