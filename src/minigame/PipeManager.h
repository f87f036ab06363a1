#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Pipe;

/// Parent of the pieces; marks each frame where water enters and leaves each watered pipe.
class PipeManager : public engine::Behaviour {
public:
    engine::Ref<Pipe> waterSource;

    /// Looks for the source again at the end of this frame (a new level was built).
    void FindSourceAgain() { searched_ = false; }

    void Update() override;
    void LateUpdate() override;

private:
    bool searched_ = false;
};
