#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include <cstdint>

/// Probes straight down each frame and tells whether the character stands on ground, floats on
/// the sea or is in the air. Events of one check fire before the next check runs.
class EnvirontmentChecker : public engine::Behaviour {
public:
    static constexpr std::uint32_t kGroundLayerMask = 1u << 13;
    static constexpr std::uint32_t kSeaLayerMask = 1u << 11;

    /// Origin of the probe; this object when unset.
    engine::Ref<engine::GameObject> raycastPoint;
    bool canCheckGround = true;
    bool canCheckAir = true;
    bool canCheckSea = true;
    std::uint32_t groundLayerMask = kGroundLayerMask;
    std::uint32_t seaLayerMask = kSeaLayerMask;
    float raycastDistance = 0.7f;

    bool IsOnGround = false;
    bool IsOnSea = false;
    bool IsOnSand = false;
    bool IsOnAir = false;

    engine::Event<> OnGround, OnEnterGround, OnExitGround;
    engine::Event<> OnSea, OnEnterSea, OnExitSea;
    engine::Event<> OnAir, OnEnterAir, OnExitAir;

    /// One probe now (Update runs it every frame).
    void Check();
    /// Joins the world's swimmers.
    void Awake() override;
    void Update() override { Check(); }

private:
    bool Probe(std::uint32_t mask) const;
};
