#pragma once

#include "engine/event/Subscription.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

enum class FrameCap { Fps30, Fps60, Unlimited };

struct WindowSettings {
    std::string title = "Aquarium";
    /// Zero takes the size used last time (saved in the data dir), else 1280 × 720.
    glm::ivec2 size{0, 0};
    bool fullscreen = false;
    bool vsync = true;
    FrameCap frameCap = FrameCap::Fps60;
    /// Where the window size and F12 screenshots go; empty keeps nothing.
    std::string dataDir;
    /// Asks for a GLES 3.0 context instead of GL 3.3 core.
    bool gles = false;
};

/// The game window: SDL2 with a GL context, events into Input and application callbacks,
/// Alt+Enter / F11 borderless fullscreen, F12 screenshots, frame pacing.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// False (logged) when no window or GL context can be made (e.g. no display).
    bool Open(const WindowSettings& settings);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    /// Handles pending events: input goes to `Input::Of(world)`, focus and pause to the world.
    /// Call once per frame before `world.Step`.
    void PumpEvents(World& world);
    /// Shows the frame drawn by the renderer (takes a pending F12 shot first), then waits
    /// out the frame cap.
    void Present();
    /// How long the last Present slept to keep the frame cap (what a frame did not need).
    double LastCapWaitSeconds() const { return lastWait_; }

    bool QuitRequested() const { return quit_; }
    /// The GL driver's renderer name, as it reports itself ("" before Open).
    const std::string& RendererName() const { return rendererName_; }
    /// Drawn on the CPU (a software rasteriser): multisampling costs several times a frame there.
    static bool IsSoftwareRenderer(const std::string& rendererName);
    void RequestQuit() { quit_ = true; }
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }
    void SetFrameCap(FrameCap cap);
    void SetVsync(bool on);
    /// Drawable size in pixels.
    glm::ivec2 Size() const;

    /// The back buffer as drawn so far this frame (before Present).
    Image Capture() const;
    bool SaveScreenshot(const std::string& path) const;
    /// Path of the last F12 shot, empty when none.
    const std::string& LastScreenshot() const { return lastShot_; }

    /// Sees every SDL event first (the debug overlay); returning true keeps it from the game.
    [[nodiscard]] Subscription AddEventHandler(std::function<bool(const SDL_Event&)> handler);

    SDL_Window* Handle() const { return window_; }
    SDL_GLContext GlContext() const { return context_; }
    bool IsGles() const { return gles_; }

    /// The size kept in `dataDir`, or zero.
    static glm::ivec2 LoadSavedSize(const std::string& dataDir);
    static void SaveSize(const std::string& dataDir, glm::ivec2 size);

private:
    void HandleWindowEvent(const SDL_Event& e, World& world);
    void Resized();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    WindowSettings settings_;
    SdlInput input_;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool gles_ = false;
    bool shotRequested_ = false;
    std::string lastShot_;
    std::string rendererName_;
    glm::ivec2 windowedSize_{1280, 720};
    /// Until then (SDL ticks) size events belong to the last fullscreen switch.
    std::uint64_t settleUntil_ = 0;
    std::uint64_t lastPresent_ = 0;
    double lastWait_ = 0.0;
    struct Handler {
        int id;
        std::function<bool(const SDL_Event&)> fn;
    };
    std::shared_ptr<std::vector<Handler>> handlers_ = std::make_shared<std::vector<Handler>>();
    int nextHandler_ = 1;
};

} // namespace engine
