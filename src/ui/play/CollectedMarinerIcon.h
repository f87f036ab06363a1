#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UiImage.h"
#include "src/core/RecylableObject.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

/// The icon of a caught creature flying into its bag row: pops in with a plus, then slides
/// to the row and goes back to the pool.
class CollectedMarinerIcon : public BrivoExtension::Common::RecylableObject {
public:
    engine::Ref<engine::UiImage> avatar;
    engine::Ref<engine::GameObject> plusImage;
    float timeMove = 0.5f;
    float timeScale = 0.5f;

    void SetImage(const std::string& sprite);
    /// From `anchorPos` (anchored, in the parent) to the world position `targetPos`.
    void PlayGetAnimation(glm::vec2 anchorPos, const glm::vec3& targetPos, std::function<void()> finish);

private:
    engine::Sequence scaleTween;
};
