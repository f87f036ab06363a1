#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// A row or a column; see HorizontalLayoutGroup and VerticalLayoutGroup.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    /// Children take their preferred size along each axis instead of keeping theirs.
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Controlled children share the free space (main axis) or fill the cross axis.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange() override;
    glm::vec2 PreferredSize() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    glm::vec2 ChildSize(RectTransform& child) const;
    int axis_;
};

} // namespace engine
