#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteStore.h"

#include <string>

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Radial fills start at the bottom, right, top or left; linear ones at left/bottom (0) or right/top (1).
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

/// A sprite (or a plain colour when none) stretched, 9-sliced or partly filled over the
/// element's rectangle. Content calls it "Image" and names the sprite by its store name.
class UiImage : public Graphic {
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// 0..1 share of the picture shown by a filled image.
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    /// Keeps the sprite's aspect inside the rectangle (simple images).
    bool preserveAspect = false;

    std::string SpriteName() const { return spriteName_; }
    /// A name missing from the sprite store draws as a plain rectangle (logged once).
    void SetSpriteName(std::string name);
    void SetSprite(const Sprite* sprite) { SetSpriteName(sprite ? sprite->name : std::string()); }
    const Sprite* GetSprite() const;
    /// Resizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void Populate(UiMesh& mesh) override;
    glm::vec2 PreferredSize() override;

private:
    void Sliced(UiMesh& mesh, const Sprite& s, UiRect r);
    void Filled(UiMesh& mesh, glm::vec2 uv0, glm::vec2 uv1, UiRect r);

    std::string spriteName_;
    mutable bool warned_ = false;
};

} // namespace engine
