/*
 * Follows the water from the source each frame and marks the end it enters a pipe by as Start and
 * the others as End, which PipeConnect::Update reads. The source itself is looked up in
 * LateUpdate, once per request.
 */
#include "src/minigame/PipeManager.h"

#include "engine/core/GameObject.h"
#include "src/minigame/Pipe.h"
#include "src/minigame/PipeConnect.h"

#include <set>
#include <vector>

void PipeManager::LateUpdate() {
    if (searched_) return;
    // Set even if no source turns up, so the search waits for the next FindSourceAgain.
    searched_ = true;
    waterSource.Reset();
    for (auto& child : gameObject().Children())
        if (Pipe* p = child->GetComponent<Pipe>(); p && p->GetPipeType() == PipeType::WaterSource) waterSource.Reset(p);
}

void PipeManager::Update() {
    Pipe* source = waterSource.Get();
    if (!source) return;
    std::vector<PipeConnect*> stack;
    std::set<PipeConnect*> visited;
    for (auto& c : source->PipeConnects)
        if (PipeConnect* pc = c.Get()) {
            stack.push_back(pc);
            visited.insert(pc);
        }
    while (!stack.empty()) {
        PipeConnect* c = stack.back();
        stack.pop_back();
        // Null while the neighbour is dry, which ends the walk there.
        PipeConnect* touching = c->pipeConnecting.Get();
        Pipe* next = touching ? touching->GetPipe() : nullptr;
        if (!next) continue;
        for (auto& dRef : next->PipeConnects) {
            PipeConnect* d = dRef.Get();
            if (!d) continue;
            if (d->pipeConnecting.Get() == c) {
                d->SetPipeState(PipeConnectState::Start);
            } else {
                d->SetPipeState(PipeConnectState::End);
                // Queues an end once, so a ring of pipes ends.
                if (visited.insert(d).second) stack.push_back(d);
            }
        }
    }
}
