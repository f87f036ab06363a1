/*
 * Draws a developer panel with ImGui over the rendered frame and keeps input that lands on it from
 * the game. HandleEvent returns true for the window events it keeps, while Draw runs as a render
 * hook, records the frame time and builds the panel when visible. Both share the panel rectangle
 * and window size stored by Draw, so hit tests refer to what was last shown. Sections sit in one
 * list for the whole process, apart from any panel, so they can be added before a panel exists.
 */
#include "engine/debug/DebugPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>

namespace engine {

namespace {

struct Section {
    int id;
    std::string name;
    std::function<void()> draw;
};

// A function-local static is built on first use, so sections can be added even during static
// initialisation.
std::vector<Section>& Sections() {
    static std::vector<Section> sections;
    return sections;
}

// Counts the object itself as well: a root with two childless children gives 3.
std::size_t CountTree(const GameObject& g) {
    std::size_t n = 1;
    for (auto& c : g.Children())
        n += CountTree(*c);
    return n;
}

} // namespace

Subscription DebugPanel::AddSection(std::string name, std::function<void()> draw) {
    static int nextId = 1;
    // Removal goes by id because two sections may share a name.
    int id = nextId++;
    Sections().push_back({id, std::move(name), std::move(draw)});
    return Subscription([id] { std::erase_if(Sections(), [id](const Section& s) { return s.id == id; }); });
}

std::vector<std::string> DebugPanel::SectionNames() {
    std::vector<std::string> names;
    for (auto& s : Sections())
        names.push_back(s.name);
    return names;
}

std::size_t DebugPanel::CountObjects(World& world) {
    std::size_t n = 0;
    for (GameObject* root : world.AllRoots())
        n += CountTree(*root);
    return n;
}

DebugPanel& DebugPanel::Attach(World& world, Window& window) {
    // A world has one panel at most through this path; a second call returns it and ignores the
    // window passed.
    if (auto* p = world.GetSystem<DebugPanel>()) return *p;
    return world.AddSystem<DebugPanel>(world, window);
}

DebugPanel::DebugPanel(World& world, Window& window) : world_(world), window_(window) {
    IMGUI_CHECKVERSION();
    // The backends initialise whichever context is current, so the panel's own is set for that
    // time and an earlier one is put back afterwards.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* ctx = ImGui::CreateContext();
    context_ = ctx;
    ImGui::SetCurrentContext(ctx);
    ImGui::GetIO().IniFilename = nullptr; // nothing written next to the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext());
    ImGui_ImplOpenGL3_Init(window.IsGles() ? "#version 300 es" : "#version 330 core");
    if (previous) ImGui::SetCurrentContext(previous);
    events_ = window.AddEventHandler([this](const SDL_Event& e) { return HandleEvent(e); });
    renderHook_ = world.AddHook(Stage::Render, 100, [this] { Draw(); });
}

DebugPanel::~DebugPanel() {
    // Both subscriptions capture this, so they go first. The backends then shut down with their
    // context current, and the context is destroyed last.
    renderHook_.Reset();
    events_.Reset();
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
}

// The size is zero until the first draw, so no point counts before then. Edges belong to the
// panel: at x 8 and width 320 it covers 8 to 328.
bool DebugPanel::OverPanel(float x, float y) const {
    return visible_ && panelSize_.x > 0.0f && x >= panelPos_.x && y >= panelPos_.y && x <= panelPos_.x + panelSize_.x &&
           y <= panelPos_.y + panelSize_.y;
}

bool DebugPanel::HandleEvent(const SDL_Event& e) {
    // Tested before visibility, so the key can also open a hidden panel. Repeats are ignored, or
    // holding the key would make it flicker.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && IsToggleKey(e.key.keysym.sym)) {
        visible_ = !visible_;
        return true;
    }
    if (!visible_) {
        // Hiding the panel forgets presses it held, so their later release goes to the game.
        pressOnPanel_ = false;
        panelFingers_.clear();
        return false;
    }
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    ImGui_ImplSDL2_ProcessEvent(&e);
    ImGuiIO& io = ImGui::GetIO();
    // By the panel's rectangle of the last frame: ImGui's own capture flag is only updated at
    // the next frame, so a first click (or a tap) would also reach the game's joystick. A press
    // kept from the game keeps its release and drag too; a press the game has keeps them.
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        pressOnPanel_ = OverPanel(float(e.button.x), float(e.button.y)) || io.WantCaptureMouse;
        return pressOnPanel_;
    case SDL_MOUSEBUTTONUP: {
        const bool mine = pressOnPanel_;
        pressOnPanel_ = false;
        return mine;
    }
    case SDL_MOUSEMOTION:
        return pressOnPanel_;
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_FINGERDOWN: {
        // SDL gives finger positions as fractions of the window: 0.5 across a width of 1280 is
        // 640, which can then be compared with the panel rectangle.
        const glm::ivec2 size = windowSize_;
        if (!OverPanel(e.tfinger.x * float(size.x), e.tfinger.y * float(size.y))) return false;
        panelFingers_.push_back(e.tfinger.fingerId);
        return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Several fingers may be down at once, so each is followed by id. One that began on the
        // panel stays with it until lifted, wherever it moves.
        auto it = std::find(panelFingers_.begin(), panelFingers_.end(), e.tfinger.fingerId);
        if (it == panelFingers_.end()) return false;
        if (e.type == SDL_FINGERUP) panelFingers_.erase(it);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void DebugPanel::Draw() {
    // Recorded even while hidden, so the graph already has its history when the panel opens.
    frameTimes_[frameIndex_ % frameTimes_.size()] = Time::UnscaledDeltaTime() * 1000.0f;
    ++frameIndex_;
    if (!visible_) return;
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({8, 8}, ImGuiCond_FirstUseEver);
    // Sized to what it shows, so an opened section is seen whole; kept within the window.
    if (SDL_Window* handle = window_.Handle()) SDL_GetWindowSize(handle, &windowSize_.x, &windowSize_.y);
    // The lower bounds keep the maximum from falling under the minimum: a window 200 wide would
    // give 184, and 320 is used instead.
    ImGui::SetNextWindowSizeConstraints(
        {320, 0}, {std::max(320.0f, float(windowSize_.x) - 16.0f), std::max(120.0f, float(windowSize_.y) - 16.0f)});
    const bool open = ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // Stored for a collapsed panel too, so OverPanel then covers just what is left on screen.
    panelPos_ = {ImGui::GetWindowPos().x, ImGui::GetWindowPos().y};
    panelSize_ = {ImGui::GetWindowSize().x, ImGui::GetWindowSize().y};
    if (open) {
        // Oldest first, so the graph scrolls left.
        std::array<float, 120> ordered{};
        // frameIndex_ is already past the newest entry, so it points at the oldest once the ring
        // is full. After 121 frames, i = 0 reads slot 1, and i = 119 reads slot 0, written last.
        for (std::size_t i = 0; i < ordered.size(); ++i)
            ordered[i] = frameTimes_[(frameIndex_ + i) % ordered.size()];
        float worst = *std::max_element(ordered.begin(), ordered.end());
        ImGui::Text("frame %.2f ms (worst %.2f)", ordered.back(), worst);
        // The scale reaches at least 33.4 ms, so small variations in fast frames do not fill the
        // graph.
        ImGui::PlotLines("##frames", ordered.data(), int(ordered.size()), 0, nullptr, 0.0f, std::max(worst, 33.4f),
                         {0, 60});
        if (auto* r = world_.GetSystem<Renderer>()) {
            const RenderStats& s = r->Stats();
            ImGui::Text("draw calls %d, triangles %zu", s.drawCalls, s.triangles);
            ImGui::Text("instances %d, visible %d, culled %d", s.instances, s.visible, s.culled);
        }
        ImGui::Text("objects %zu, live components %zu", CountObjects(world_), world_.LiveComponentCount());
        auto sections = Sections(); // a section may add or remove sections
        for (auto& s : sections)
            if (ImGui::CollapsingHeader(s.name.c_str())) s.draw();
    }
    // ImGui requires End for every Begin, even when Begin returned false for a collapsed window.
    ImGui::End();
    ImGui::Render();
    // The viewport is set from the drawable's size, which may exceed the window points kept in
    // windowSize_.
    glm::ivec2 size = window_.Size();
    glViewport(0, 0, size.x, size.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
