/*
 * Rewrites the angles on each Update, undoing any turn made in between.
 */
#include "src/core/FixedRotation.h"

#include "engine/core/GameObject.h"

namespace BrivoExtension::Common {

void FixedRotation::Update() {
    transform().SetEulerAngles(worldRotation);
}

} // namespace BrivoExtension::Common
