/*
 * Runs one pass over the children for each flagged axis; with no flag set, Sort does nothing.
 */
#include "src/core/ObjectsSort.h"

#include "engine/core/GameObject.h"

namespace BrivoExtension::Common {

void ObjectsSort::Sort() {
    if (sortByX) SortChildByX(transform(), sortMode, distanceBetweenX);
    if (sortByY) SortChildByY(transform(), sortMode, distanceBetweenY);
    if (sortByZ) SortChildByZ(transform(), sortMode, distanceBetweenZ);
}

} // namespace BrivoExtension::Common
