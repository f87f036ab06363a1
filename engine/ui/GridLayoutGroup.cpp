/*
 * Derives columns and rows from the constraint and the child count, then places equal cells in
 * reading order. Arrange and PreferredSize both use Grid, so they agree on the shape at a given
 * width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec2 GridLayoutGroup::Grid(int count) const {
    int cols = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
    } else if (constraint == GridConstraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        cols = std::max(1, (count + rows - 1) / rows);
    } else {
        float width = InnerSize().x;
        // The last column has no gap after it, so one spacing is added to the width: 320 with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from
        // dropping a column that just fits.
        cols = std::max(1, int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    int rows = std::max(1, (count + cols - 1) / cols);
    // Unused columns are cut so that alignment works on the width really filled.
    return {std::min(cols, std::max(count, 1)), rows};
}

void GridLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    if (children.empty()) return;
    glm::ivec2 grid = Grid(int(children.size()));
    glm::vec2 block = glm::vec2(grid) * cellSize + glm::vec2(grid - 1) * spacing;
    glm::vec2 inner = InnerSize();
    glm::vec2 origin{padding.left + (inner.x - block.x) * AlignmentFraction(0),
                     padding.top + (inner.y - block.y) * AlignmentFraction(1)};
    for (std::size_t i = 0; i < children.size(); ++i) {
        int col = int(i) % grid.x, row = int(i) / grid.x;
        glm::vec2 topLeft = origin + glm::vec2(col, row) * (cellSize + spacing);
        PlaceChild(*children[i], topLeft, cellSize);
    }
}

glm::vec2 GridLayoutGroup::PreferredSize() {
    auto children = LayoutChildren();
    glm::ivec2 grid = children.empty() ? glm::ivec2(0) : Grid(int(children.size()));
    // With no children, grid - 1 is negative; the clamp leaves just the padding.
    glm::vec2 block = glm::vec2(grid) * cellSize + glm::max(glm::vec2(grid - 1), glm::vec2(0.0f)) * spacing;
    return block + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

} // namespace engine
