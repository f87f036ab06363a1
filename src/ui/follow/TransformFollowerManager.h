#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/core/Singleton.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class World;
} // namespace engine
class TransformFollowerUI;

/// Owns the overlay canvas every follower lives on and places the followers each frame, after
/// the camera has moved and before the UI is drawn, so none lags its target by a frame.
class TransformFollowerManager : public BrivoExtension::Common::Singleton<TransformFollowerManager> {
public:
    /// Below the screens, above the world.
    static constexpr int kSortOrder = 1;
    /// Frame slot: after the camera (Late 0) and world anchors (Late 100), before drawing (Late 200).
    static constexpr int kPlaceOrder = 150;

    engine::Ref<engine::RectTransform> worldFollowerParent;
    engine::Ref<engine::Canvas> mainCavas;
    /// Screen margin (pixels) past which an anchor counts as off screen.
    glm::vec2 boundOffset{0.0f};

    /// The world's manager, made with its own overlay canvas when the scene has none.
    static TransformFollowerManager& Ensure(engine::World& world);

    /// A follower from the pool, under the follower parent, following `followTarget`.
    TransformFollowerUI* SpawnControlPositionUI(TransformFollowerUI* prefab, engine::GameObject& followTarget);
    template <class T> T* SpawnControlPositionUI(T* prefab, engine::GameObject& followTarget) {
        return dynamic_cast<T*>(SpawnControlPositionUI(static_cast<TransformFollowerUI*>(prefab), followTarget));
    }

    /// The world position as a local point of `parent`; none when behind the camera or off screen.
    std::optional<glm::vec2> GetAnchorPos(engine::RectTransform* parent, const glm::vec3& position) const;
    /// The local point added to the parent's world position.
    std::optional<glm::vec3> GetWorldPos(engine::RectTransform* parent, const glm::vec3& position) const;

    /// A canvas position clamped inside the follower parent, `boundOffset` in from its edges.
    glm::vec2 Clamp(glm::vec2 anchorPosition) const;

    void Add(TransformFollowerUI& follower);
    void Remove(TransformFollowerUI& follower);
    /// Places every live follower now.
    void PlaceAll();

    void OnDestroy() override;

protected:
    void SetUp() override;

private:
    std::vector<engine::Ref<TransformFollowerUI>> followers_;
    engine::Subscription hook_;
};
