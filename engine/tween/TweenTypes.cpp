/*
 * Makes the tween enums known to the type registry under their text names, with the ease names
 * taken from EaseNames() and the loop and rotate names written out here.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

void RegisterTweenTypes() {
    EnumInfo ease;
    // A new ease needs only an EaseNames() entry to appear here.
    for (auto& [name, value] : EaseNames())
        ease.values.emplace_back(name, static_cast<long long>(value));
    TypeRegistry::Instance().AddEnum(typeid(Ease), std::move(ease));
    RegisterEnum<LoopType>(
        {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    RegisterEnum<RotateMode>({{"Shortest", RotateMode::Shortest}, {"Full", RotateMode::Full}});
}

} // namespace engine
