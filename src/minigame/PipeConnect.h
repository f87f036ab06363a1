#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/minigame/PipeTypes.h"

namespace engine {
class Collider;
}

class MinigameManager;
class Pipe;

/// An open end of a pipe: a trigger that touches the ends of the neighbouring pipes.
class PipeConnect : public engine::Behaviour {
public:
    static constexpr const char* kTag = "PipeConnect";

    bool isConnectedWaterResource = false;
    PipeConnectState connectState = PipeConnectState::None;
    engine::Ref<engine::GameObject> waterVFX;
    engine::Ref<MinigameManager> minigameManager;
    engine::Ref<Pipe> pipe_;
    bool isCheckedWin = false;
    /// The touching end, kept only while its pipe has water.
    engine::Ref<PipeConnect> pipeConnecting;
    engine::Ref<engine::Collider> coll;

    void SetActiveWaterVfx(bool on);
    bool IsEnableWaterVfx() const;
    void SetPipeState(PipeConnectState state) { connectState = state; }
    Pipe* GetPipe() const { return pipe_.Get(); }
    bool GetIsConnectWaterResource() const { return isConnectedWaterResource; }
    void DisableCollider();
    void EnableCollider();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    MinigameManager* Manager();
    static PipeConnect* ConnectorOf(engine::Collider& other);
};
