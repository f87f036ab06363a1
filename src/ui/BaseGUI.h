#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/GUIAnim.h"

#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Canvas;
}

/// How a screen's opening sounds are played.
enum class PlaySoundType { All = 0, Random = 1 };

/// A screen's parameters: boxed values (ints, data records) each screen reads its own way.
/// None differs from an empty list (a tabbed screen then opens its default tab).
using GuiParams = std::optional<std::vector<std::any>>;

/// Base of every screen: a canvas object opened and closed by the GUI controller, with
/// opening sounds and an optional open/close animation.
/// States: hidden (inactive), opening, open, closing (still active until the animation ends).
class BaseGUI : public engine::Behaviour {
public:
    PlaySoundType openSoundType = PlaySoundType::All;
    std::vector<engine::AssetRef<engine::AudioClip>> openSounds;

    /// Does nothing while already open; otherwise plays the opening sounds and shows the
    /// screen (animated when it has a GUIAnim). `finish` runs when the opening is done.
    virtual void Open(GuiParams initParams, std::function<void()> finish);
    /// Hides the screen (after its close animation when it was open); `finish` runs then.
    virtual void Close(std::function<void()> finish);
    /// Runs once, when the screen object wakes.
    virtual void SetUp();

    /// The canvas on the screen's root (cached).
    engine::Canvas* MainCanvas();
    bool IsOpenning() const { return isOpenning; }
    bool IsAnimating() const { return isAnimating; }
    GUIAnim* Anim() const { return anim.Get(); }

    void Awake() override;

protected:
    /// SetUp once, also for a screen asked to open before its object ever woke.
    void EnsureSetUp();

    engine::Ref<GUIAnim> anim;
    bool isAnimating = false;
    bool isOpenning = false;

private:
    void PlayOpenSounds();

    engine::Ref<engine::Canvas> mainCanvas;
    bool setUpDone = false;
    /// Bumped on every open and close, so a stale animation end does not act on a newer state.
    unsigned transition = 0;
};
