/*
 * Writes the level number into the badge's text, if set.
 */
#include "src/marine/FishLock.h"

#include "engine/ui/Text.h"

#include <string>

void FishLock::SetLevel(int level) {
    if (engine::Text* t = levelText.Get()) t->SetText(std::to_string(level));
}
