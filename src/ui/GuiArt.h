#pragma once

#include "engine/render/Image.h"

/// Pictures of the screens drawn in code and registered as sprites ("gui/...").
class GuiArt {
public:
    /// Registers every screen picture once; later calls do nothing.
    static void RegisterSprites();
    /// The loading screen's full-screen picture: an underwater scene, deterministic.
    static engine::Image LoadingBackground(int width, int height);

private:
    /// The screens' icons ("gui/gear", "gui/music", "gui/toggle_on", ...), one atlas.
    static void BuildIcons();
};
