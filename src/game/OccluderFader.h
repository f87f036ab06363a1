#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

/// On the camera: scenery standing between the camera and the followed diver turns
/// see-through while it is in the way, and solid again once it is not.
class OccluderFader : public engine::Behaviour {
public:
    /// What must stay in sight; the camera controller's followed target when unset.
    engine::Ref<engine::GameObject> target;
    /// Alpha of scenery in the way.
    float fadeAlpha = 0.3f;
    /// Aim this high above the target's feet (its chest).
    float aimHeight = 1.0f;
    /// Layers whose colliders count as scenery in the way.
    std::uint32_t layerMask = 0xFFFFFFFFu;

    void LateUpdate() override;
    void OnDisable() override;
    /// Renderers now faded.
    std::size_t FadedCount() const { return faded_.size(); }

private:
    struct Faded {
        engine::Ref<engine::MeshRenderer> renderer;
        float alpha = 1.0f;
        bool transparent = false;
        bool seen = false;
    };
    void Restore(Faded& f);

    std::vector<Faded> faded_;
};
