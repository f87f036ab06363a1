/*
 * Gives layout groups their shared steps: gathering the children that take part, measuring the
 * padded area and placing a child from the top-left corner.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject().Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        auto* le = child->GetComponent<LayoutElement>();
        if (le && le->Enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    child.SetSizeDelta(size);
    glm::vec2 pivot = child.Pivot();
    // Flips y-down input to y-up: topLeft (10, 20), size (100, 40) and a centred pivot give (60,
    // -40).
    child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
}

float LayoutGroup::AlignmentFraction(int axis) const {
    int a = static_cast<int>(childAlignment);
    // Relies on the enum running row by row, three to a row: MiddleRight is 5, so x gives 2 * 0.5
    // = 1 and y gives 1 * 0.5 = 0.5.
    int index = axis == 0 ? a % 3 : a / 3;
    return index * 0.5f;
}

glm::vec2 LayoutGroup::InnerSize() const {
    auto* rt = GetComponent<RectTransform>();
    glm::vec2 s = rt ? rt->Size() : glm::vec2(0.0f);
    return {s.x - padding.left - padding.right, s.y - padding.top - padding.bottom};
}

} // namespace engine
