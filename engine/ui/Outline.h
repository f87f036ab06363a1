#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

/// Four shadow copies around the graphic (±x, ±y of effectDistance).
class Outline : public Shadow {
public:
    void ModifyMesh(UiMesh& mesh) override;
};

} // namespace engine
