#pragma once

#include "app/TypeCatalog.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"

namespace game::test {

/// Every type registered and the shipped content folder as the asset and animation root,
/// as the game sets them up before its first scene.
inline void UseShippedContent() {
    game::RegisterAllTypes();
    engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
    engine::AnimatorController::SetContentRoot(AQUARIUM_CONTENT_DIR);
}

} // namespace game::test
