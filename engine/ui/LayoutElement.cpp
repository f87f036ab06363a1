/*
 * Resolves an element's wanted size axis by axis, with later sources overwriting earlier ones.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 PreferredSizeOf(RectTransform& rect) {
    glm::vec2 size = rect.Size();
    glm::vec2 found{-1.0f};
    // An enabled layout group wins outright: a graphic on the same object is not asked.
    if (auto* group = rect.GetComponent<LayoutGroup>(); group && group->Enabled())
        found = group->PreferredSize();
    else if (auto* graphic = rect.GetComponent<Graphic>(); graphic && graphic->Enabled())
        found = graphic->PreferredSize();
    for (int i = 0; i < 2; ++i)
        if (found[i] >= 0) size[i] = found[i];
    // Setting only preferredWidth to 200 on a 120 by 30 text gives 200 by 30.
    if (auto* le = rect.GetComponent<LayoutElement>(); le && le->Enabled()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    return size;
}

} // namespace engine
