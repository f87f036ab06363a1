/*
 * Lays children out one after another along axis_ (0 is x, 1 is y), indexing vectors by axis so
 * that one body serves rows and columns. Arrange and PreferredSize both start from ChildSize, but
 * only Arrange hands out free space.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

glm::vec2 HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child) const {
    glm::vec2 current = child.Size();
    glm::vec2 preferred = PreferredSizeOf(child);
    return {childControlWidth ? preferred.x : current.x, childControlHeight ? preferred.y : current.y};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    if (children.empty()) return;
    const int main = axis_, cross = 1 - axis_;
    const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
    glm::vec2 inner = InnerSize();

    std::vector<glm::vec2> sizes;
    float total = spacing * float(children.size() - 1);
    for (RectTransform* c : children) {
        sizes.push_back(ChildSize(*c));
        total += sizes.back()[main];
    }
    float free = inner[main] - total;
    // With 300 inside, children of 100 and 60 and a gap of 10, 130 is free; each child gains 65,
    // and 165 + 10 + 125 fills the 300.
    if (controlMain && expandMain && free > 0) {
        for (auto& s : sizes)
            s[main] += free / float(children.size());
        // Nothing is left over for alignment to shift.
        free = 0;
    }
    for (auto& s : sizes)
        if (controlCross && expandCross) s[cross] = inner[cross];

    glm::vec2 start{padding.left, padding.top};
    // Children that overflow make free negative; the clamp keeps them starting at the leading
    // padding and running past the far edge.
    float pos = start[main] + std::max(free, 0.0f) * AlignmentFraction(main);
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 topLeft;
        topLeft[main] = pos;
        // Not clamped: at a fraction of 0.5, a child too large for the cross axis sticks out
        // equally on both sides.
        topLeft[cross] = start[cross] + (inner[cross] - sizes[i][cross]) * AlignmentFraction(cross);
        PlaceChild(*children[i], topLeft, sizes[i]);
        pos += sizes[i][main] + spacing;
    }
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    auto children = LayoutChildren();
    const int main = axis_, cross = 1 - axis_;
    glm::vec2 size{0.0f};
    for (RectTransform* c : children) {
        glm::vec2 s = ChildSize(*c);
        size[main] += s[main];
        size[cross] = std::max(size[cross], s[cross]);
    }
    // There is one gap fewer than children, and none for an empty group.
    if (!children.empty()) size[main] += spacing * float(children.size() - 1);
    return size + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

} // namespace engine
