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
    /// What must stay in sight; what the camera controller aims at when unset.
    engine::Ref<engine::GameObject> target;
    /// Alpha of scenery in the way.
    float fadeAlpha = 0.3f;
    /// Aim this high above the target's feet (its chest).
    float aimHeight = 1.0f;
    /// And this high, so scenery hiding only the legs counts too.
    float feetHeight = 0.3f;
    /// Scenery that blocks (Default) and shapes that only tell the camera what hides the diver
    /// (SeeThrough, colliding with nothing); never ground, sea or people.
    static constexpr int kDefaultLayer = 0;
    static constexpr int kSeeThroughLayer = 19;
    /// Layers whose colliders count as scenery in the way.
    std::uint32_t layerMask = (1u << kDefaultLayer) | (1u << kSeeThroughLayer);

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
    void Fade(engine::GameObject& occluder);
    void Restore(Faded& f);

    std::vector<Faded> faded_;
};
