/*
 * Registers the saved date-time record, the timer's unit enum and the Timer component with the
 * engine's type builder. Content spells the units in lower case, exactly as in the enum's table.
 */
#include "src/core/ExtensionTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "src/core/JsonDateTime.h"
#include "src/core/Timer.h"

namespace BrivoExtension {

void RegisterExtensionTypes() {
    engine::RegisterRecord<JsonDateTime>("JsonDateTime").Field("value", &JsonDateTime::value);
    engine::RegisterEnum<TimerType>(
        {{"hour", TimerType::hour}, {"minute", TimerType::minute}, {"second", TimerType::second}});
    engine::RegisterComponent<Timer>("Timer").Field("type", &Timer::type).Field("countDownText", &Timer::countDownText);
}

} // namespace BrivoExtension
