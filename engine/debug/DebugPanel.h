#pragma once

#include "engine/core/World.h"
#include "engine/event/Subscription.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Window;

/// The developer overlay (Dear ImGui): frame times, draw calls, object count, and sections
/// other modules add. Exists only in windowed runs; sections may be added either way.
class DebugPanel : public WorldSystem {
public:
    /// Adds the panel to a world drawn into `window` (after the renderer, Render order 100).
    static DebugPanel& Attach(World& world, Window& window);
    static DebugPanel* Of(World& world) { return world.GetSystem<DebugPanel>(); }

    /// A collapsible section drawn with ImGui calls while the panel is open; removed with the token.
    [[nodiscard]] static Subscription AddSection(std::string name, std::function<void()> draw);
    static std::vector<std::string> SectionNames();

    DebugPanel(World& world, Window& window);
    ~DebugPanel() override;

    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    /// F1 and the backquote key toggle the panel.
    static bool IsToggleKey(SDL_Keycode key) { return key == SDLK_F1 || key == SDLK_BACKQUOTE; }

    /// Last frame times in milliseconds, oldest first.
    const std::array<float, 120>& FrameTimes() const { return frameTimes_; }
    static std::size_t CountObjects(World& world);
    /// Whether a window point (pixels) lies on the panel as last drawn.
    bool OverPanel(float x, float y) const;

private:
    void Draw();
    bool HandleEvent(const SDL_Event& e);

    World& world_;
    Window& window_;
    bool visible_ = false;
    std::array<float, 120> frameTimes_{};
    std::size_t frameIndex_ = 0;
    Subscription renderHook_;
    Subscription events_;
    void* context_ = nullptr;
    glm::vec2 panelPos_{0.0f}, panelSize_{0.0f};
    /// In window points, like mouse positions (the drawable may have more pixels).
    glm::ivec2 windowSize_{0};
    bool pressOnPanel_ = false;
    std::vector<SDL_FingerID> panelFingers_;
};

} // namespace engine
