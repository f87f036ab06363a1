#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

namespace engine {

/// Draws a copy of the graphic on the same object behind it, offset and recoloured.
class Shadow : public Behaviour, public IMeshModifier {
public:
    /// Own colour and alpha of the copy.
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
    /// Multiplies the copy's alpha by each quad's own alpha (fades with the graphic).
    bool useGraphicAlpha = true;

    void ModifyMesh(UiMesh& mesh) override;

protected:
    void AddCopies(UiMesh& mesh, const glm::vec2* offsets, int count) const;
};

} // namespace engine
