#include "src/ui/GUIAnim.h"

// Finishing at once keeps a screen with a bare animation component from staying "animating".
void GUIAnim::Open(std::function<void()> finish) {
    if (finish) finish();
}

void GUIAnim::Close(std::function<void()> finish) {
    if (finish) finish();
}
