/*
 * Writes an element's preferred size into its own rectangle, one axis after the other, skipping
 * unconstrained axes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
    // Width first: a wrapping text's preferred height depends on it.
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, PreferredSizeOf(*rt).x);
    // Measures again instead of reusing the first result, so the height belongs to the width just
    // set.
    if (verticalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredSizeOf(*rt).y);
}

} // namespace engine
