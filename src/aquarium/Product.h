#pragma once

#include "engine/core/Ref.h"
#include "src/core/RecylableObject.h"
#include "src/player/catch/ICollectable.h"

#include <glm/glm.hpp>

namespace BrivoExtension::Common {
class Transformer;
}

/// A pooled object lying in the world that the player collects by walking over it (or that a
/// container hands over). The base is inert: collecting it credits nothing.
class Product : public BrivoExtension::Common::RecylableObject, public ICollectable {
public:
    /// Money credited when collected (by the kinds that credit).
    int value = 0;

    int Value() const { return value; }
    /// Also sizes a money pile's look to the amount.
    virtual void SetValue(int v);
    BrivoExtension::Common::Transformer* Transformer() const { return transformer_.Get(); }

    /// World position, local Euler angles, scale 1, then the visual grows in.
    virtual void Init(const glm::vec3& startPosition, const glm::vec3& startRotation);
    /// Runs as the collection flight starts.
    virtual void OnPlayerCollect() {}
    void OnCollected(FisherMan& by) override;

    void Awake() override;

private:
    engine::Ref<BrivoExtension::Common::Transformer> transformer_;
};
