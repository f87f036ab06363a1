#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class LineRenderer;
}

/// A rope floating on the water (the line of its object's LineRenderer) that whatever swims
/// across it presses under: where a diver, a worker, a pet or a hull meets the rope, the rope
/// dips below its underside and rises back to the water on either side, and the floats riding on
/// it (its buoys) are pushed under with it. Does nothing while no swimmer is near.
class FloatingRope : public engine::Behaviour {
public:
    /// Gap kept between the rope and the underside of what crosses it.
    float clearance = 0.12f;
    /// Distance over which the rope rises back to the water beside a swimmer.
    float reach = 2.0f;
    /// Deepest the rope goes.
    float maxSink = 2.0f;
    /// Spacing of the points the rope bends at in a dip.
    float step = 0.25f;
    /// Sink at which the rope meets the water and starts to fade into it.
    float fadeFrom = 0.1f;
    /// Further sink over which it fades to its faintest.
    float fadeDepth = 0.4f;
    /// Floats riding on the rope; the rope's own children when empty.
    std::vector<engine::Ref<engine::GameObject>> floats;

    /// How far below its resting height the rope lies at `local` (its own space; x and z read).
    float SinkAt(const glm::vec3& local) const;
    /// Whether the rope is bent away from its rest shape now.
    bool IsPressed() const { return pressed_; }

    /// Reads the rest shape and the floats; the rope and its floats stay where they are put.
    void Start() override;
    /// After everything has moved and posed this frame.
    void LateUpdate() override;

private:
    /// A swimmer's box in the rope's space.
    struct Footprint {
        glm::vec2 min, max;
        float bottom, top;
    };
    struct Float {
        engine::Ref<engine::GameObject> object;
        glm::vec3 rest; ///< world position at rest
        glm::vec2 at;   ///< centre in the rope's space
        float radius;   ///< across the water
        float top;      ///< highest point in the rope's space, at rest
        float sink = 0.0f;
    };
    struct Span {
        float from, to;
    };

    void GatherFootprints();
    float NeedUnder(const Footprint& f, float height) const;
    /// Bends the rope and its floats round the footprints; returns the deepest sink.
    float Rebuild();
    void Restore();

    engine::Ref<engine::LineRenderer> line_;
    std::vector<glm::vec3> rest_;
    std::vector<Float> floats_;
    std::vector<Footprint> footprints_;
    std::vector<Span> spans_;
    glm::mat4 toRope_{1.0f};
    float restHeight_ = 0.0f;
    float halfWidth_ = 0.0f;
    bool pressed_ = false;
};
