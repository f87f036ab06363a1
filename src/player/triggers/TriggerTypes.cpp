/*
 * Makes the trigger, progress and GUI point components known to the content registry, listing the
 * members content can set under their string names.
 */
#include "src/player/triggers/TriggerTypes.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/ui/UiImage.h"
#include "src/player/triggers/FillProgress.h"
#include "src/player/triggers/ObjectTrigger.h"
#include "src/player/triggers/ProgressPoint.h"
#include "src/player/triggers/ScaleProgress.h"
#include "src/player/triggers/ShowGUIPoint.h"
#include "src/progress/ProgressTypes.h"

void RegisterTriggerTypes() {
    // These come first because ShowGUIPoint below names LockedFeature as its base, and that type
    // is registered there.
    RegisterProgressTypes();
    engine::RegisterComponent<Trigger>("Trigger").Field("timeDelayExit", &Trigger::timeDelayExit);
    engine::RegisterComponent<ObjectTrigger>("ObjectTrigger").Base<Trigger>();

    // An abstract base without fields; it is registered ahead of FillProgress and ScaleProgress,
    // which both name it as their base.
    engine::RegisterComponent<Progress>("Progress");
    engine::RegisterComponent<FillProgress>("FillProgress")
        .Base<Progress>()
        .Field("progressImage", &FillProgress::progressImage)
        .Field("timeShow", &FillProgress::timeShow)
        .Field("timeHide", &FillProgress::timeHide)
        .Field("timeProgress", &FillProgress::timeProgress);
    engine::RegisterComponent<ScaleProgress>("ScaleProgress")
        .Base<Progress>()
        .Field("scale", &ScaleProgress::scale)
        .Field("timeDo", &ScaleProgress::timeDo)
        .Field("timeClose", &ScaleProgress::timeClose);

    // Just the link and the starting switch are content; the collider and the running flag are
    // found or set at run time.
    engine::RegisterComponent<ProgressPoint>("ProgressPoint")
        .Field("progress", &ProgressPoint::progress)
        .Field("isActiving", &ProgressPoint::isActiving);
    engine::RegisterComponent<ShowGUIPoint>("ShowGUIPoint")
        .Base<LockedFeature>()
        .Field("progressPoint", &ShowGUIPoint::progressPoint)
        .Field("shockParticle", &ShowGUIPoint::shockParticle)
        .Field("guiName", &ShowGUIPoint::guiName);
}
