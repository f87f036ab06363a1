/*
 * Tracks which pipe ends touch and passes water on through them. The trigger callbacks remember a
 * touching end whose pipe has water, keep the owning pipe's contact list up to date and ask the
 * manager to search for water again. Update then acts on ends marked as entrances: once the
 * feeding pipe is ready it shows the water effect, starts the own pipe's countdown and, on the
 * target, reports the win.
 */
#include "src/minigame/PipeConnect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "src/minigame/MinigameManager.h"
#include "src/minigame/Pipe.h"

void PipeConnect::Awake() {
    pipe_.Reset(gameObject().GetComponentInParent<Pipe>());
    coll.Reset(gameObject().GetComponent<engine::Collider>());
    minigameManager.Reset(gameObject().GetComponentInParent<MinigameManager>());
    isConnectedWaterResource = false;
}

void PipeConnect::Start() {
    isCheckedWin = false;
    Pipe* pipe = pipe_.Get();
    // Ends of other pipes stay None until PipeManager marks them while following the water.
    connectState =
        pipe && pipe->GetPipeType() == PipeType::WaterSource ? PipeConnectState::Start : PipeConnectState::None;
}

MinigameManager* PipeConnect::Manager() {
    // The pieces need not sit under the manager: their pipe is told it when built.
    if (!minigameManager)
        if (Pipe* pipe = pipe_.Get()) minigameManager = pipe->minigameManager;
    return minigameManager.Get();
}

void PipeConnect::SetActiveWaterVfx(bool on) {
    // Update asks for this every frame, so only a real change is passed to the object.
    if (engine::GameObject* g = waterVFX.Get(); g && g->ActiveSelf() != on) g->SetActive(on);
}

bool PipeConnect::IsEnableWaterVfx() const {
    engine::GameObject* g = waterVFX.Get();
    return g && g->ActiveSelf();
}

void PipeConnect::DisableCollider() {
    if (engine::Collider* c = coll.Get()) c->SetEnabled(false);
}

void PipeConnect::EnableCollider() {
    if (engine::Collider* c = coll.Get()) c->SetEnabled(true);
}

PipeConnect* PipeConnect::ConnectorOf(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kTag)) return nullptr;
    return other.gameObject().GetComponent<PipeConnect>();
}

void PipeConnect::OnTriggerStay(engine::Collider& other) {
    PipeConnect* connect = ConnectorOf(other);
    Pipe* own = pipe_.Get();
    Pipe* pipe = connect ? connect->GetPipe() : nullptr;
    // Two ends of one pipe can touch each other's triggers; ignoring that keeps a pipe out of its
    // own contact list.
    if (!pipe || !own || pipe == own) return;
    if (pipe->GetHasWater()) {
        pipeConnecting.Reset(connect);
        isConnectedWaterResource = true;
    } else {
        pipeConnecting.Reset();
        isConnectedWaterResource = false;
    }
    // Dry neighbours are listed too, because the search for the source follows touching pipes. The
    // list is a set, so repeated calls add nothing, and it is updated before the manager searches.
    own->AddPipeCollied(pipe);
    if (MinigameManager* m = Manager()) m->FindWaterSourceForElemets();
}

void PipeConnect::OnTriggerExit(engine::Collider& other) {
    PipeConnect* connect = ConnectorOf(other);
    Pipe* own = pipe_.Get();
    Pipe* pipe = connect ? connect->GetPipe() : nullptr;
    if (!own || !connect) return;
    // Removed before the manager searches again, so the search no longer sees this contact.
    if (pipe) own->RemovePipeCollied(pipe);
    pipeConnecting.Reset();
    isConnectedWaterResource = false;
    if (MinigameManager* m = Manager()) m->FindWaterSourceForElemets();
}

void PipeConnect::Update() {
    Pipe* own = pipe_.Get();
    if (!own) return;
    if (connectState != PipeConnectState::Start) {
        SetActiveWaterVfx(false);
        return;
    }
    PipeConnect* from = pipeConnecting.Get();
    Pipe* feeder = from ? from->GetPipe() : nullptr;
    if (!feeder || !feeder->isReadyPassWater) return;
    SetActiveWaterVfx(true);
    own->StartPassCountdown();
    // A piece sweeping past the target mid-turn touches it for a moment: only water from a
    // piece at rest counts as reaching it.
    if (own->GetPipeType() == PipeType::Target && !isCheckedWin && own->GetHasWater() && feeder->IsAtRest()) {
        // Set before the call and cleared in Start, so this end does not report the win again on
        // later frames.
        isCheckedWin = true;
        if (MinigameManager* m = Manager()) m->Win();
        engine::Log::Debug("open Win UI");
    }
}
