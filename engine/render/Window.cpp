/*
 * Owns the SDL window with its GL context and runs the frame around them: PumpEvents feeds
 * handlers, world and input, then Present takes a pending screenshot, swaps the buffers and sleeps
 * off the frame cap. Resized passes the drawable size to Screen and remembers the windowed size,
 * which leaving fullscreen restores and Close saves for a later Open.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

std::string SizeFile(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "window.json").string();
}

} // namespace

glm::ivec2 Window::LoadSavedSize(const std::string& dataDir) {
    if (dataDir.empty()) return {0, 0};
    std::ifstream in(SizeFile(dataDir));
    if (!in) return {0, 0};
    // With exceptions off, a broken file parses to a discarded value, which is not an object. A
    // missing key reads as null and fails the integer test, so both cases give zero.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j["width"].is_number_integer() || !j["height"].is_number_integer()) return {0, 0};
    glm::ivec2 s{j["width"].get<int>(), j["height"].get<int>()};
    // A size from a bigger monitor or a broken file must not make an unusable window.
    if (s.x < 160 || s.y < 120 || s.x > 16384 || s.y > 16384) return {0, 0};
    return s;
}

void Window::SaveSize(const std::string& dataDir, glm::ivec2 size) {
    if (dataDir.empty()) return;
    // Taking the error code keeps a failed create from throwing; if the file then cannot be
    // opened, the write does nothing.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream out(SizeFile(dataDir));
    out << nlohmann::json{{"width", size.x}, {"height", size.y}}.dump() << "\n";
}

Window::~Window() {
    Close();
}

bool Window::Open(const WindowSettings& settings) {
    settings_ = settings;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: SDL video init failed: ") + SDL_GetError());
        return false;
    }
    glm::ivec2 size = settings.size;
    // One side at zero or below discards the whole request: {800, 0} falls back to the saved size,
    // then to 1280 × 720.
    if (size.x <= 0 || size.y <= 0) size = LoadSavedSize(settings.dataDir);
    if (size.x <= 0 || size.y <= 0) size = {1280, 720};
    windowedSize_ = size;

    gles_ = settings.gles;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Single-sampled at full size the 3D views draw straight into the window and need its depth;
    // multisampled or scaled they use a target of their own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Touch screens: fingers arrive as finger events only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window_) {
        Log::Error(std::string("window: cannot create: ") + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("window: no GL context: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    // The swap interval and the glGetString calls below need a current context.
    SDL_GL_MakeCurrent(window_, context_);
    SetVsync(settings.vsync);
    // windowedSize_ is already set here, so leaving fullscreen later has a size to return to.
    if (settings.fullscreen) ToggleFullscreen();
    Resized();
    quit_ = false;
    lastPresent_ = SDL_GetPerformanceCounter();
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString can return null, and a std::string must not be built from that.
    rendererName_ = name ? name : "";
    Log::Info("window: " + rendererName_ + ", " + (version ? version : ""));
    return true;
}

// Matches by lower-case substring, so "SwiftShader" is found whatever its capitals or surrounding
// text.
bool Window::IsSoftwareRenderer(const std::string& rendererName) {
    std::string lower = rendererName;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast"})
        if (lower.find(soft) != std::string::npos) return true;
    return false;
}

void Window::Close() {
    // A second call does nothing, as when the destructor follows an explicit Close.
    if (!window_) return;
    // Saves the windowed size rather than the current one, so quitting in fullscreen does not
    // store the desktop's size.
    SaveSize(settings_.dataDir, windowedSize_);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void Window::SetVsync(bool on) {
    settings_.vsync = on;
    // An unlimited frame cap overrides vsync, since a swap that waits for the display would itself
    // cap the rate. The wish stays in settings_, so SetFrameCap can bring vsync back by calling
    // this again.
    if (window_) SDL_GL_SetSwapInterval(on && settings_.frameCap != FrameCap::Unlimited ? 1 : 0);
}

void Window::SetFrameCap(FrameCap cap) {
    settings_.frameCap = cap;
    SetVsync(settings_.vsync);
}

glm::ivec2 Window::Size() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::Resized() {
    glm::ivec2 s = Size();
    // Size gives zero without a window; Screen then keeps its last usable size.
    if (s.x > 0 && s.y > 0) Screen::SetSize(s);
    // Only a size the player gave the window counts as the windowed size: not the desktop
    // size while fullscreen, nor the late size events of a switch still settling.
    if (!fullscreen_ && window_ && SDL_GetTicks() >= settleUntil_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0) windowedSize_ = {w, h};
    }
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    // Set together with the flag before any size call, because Resized consults both. For the next
    // 500 ms size events still update Screen but leave windowedSize_ alone.
    settleUntil_ = SDL_GetTicks() + 500;
    if (fullscreen_) {
        // Borderless and sized to the display first: without a window manager (a kiosk, a
        // bare X server) the desktop-fullscreen request alone leaves the window as it was.
        SDL_Rect bounds{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Undoes what entering changed: borders come back, and the size is the one remembered from
        // before the switch.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    Resized();
}

Subscription Window::AddEventHandler(std::function<bool(const SDL_Event&)> handler) {
    int id = nextHandler_++;
    handlers_->push_back({id, std::move(handler)});
    // The subscription holds the list weakly, so it may outlive the window; its removal then finds
    // nothing to do.
    std::weak_ptr<std::vector<Handler>> weak = handlers_;
    return Subscription([weak, id] {
        if (auto h = weak.lock()) std::erase_if(*h, [id](const Handler& x) { return x.id == id; });
    });
}

void Window::HandleWindowEvent(const SDL_Event& e, World& world) {
    Input& input = Input::Of(world);
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Resized();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Key releases made while another window has the focus do not arrive here, so held input
        // is let go now.
        input.ReleaseAll();
        world.SendApplicationFocus(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        world.SendApplicationFocus(true);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        input.ReleaseAll();
        world.SendApplicationPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        world.SendApplicationPause(false);
        break;
    default:
        break;
    }
}

void Window::PumpEvents(World& world) {
    Input& input = Input::Of(world);
    glm::vec2 windowSize{0.0f};
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        windowSize = {float(w), float(h)};
    }
    // Size events can come late or not at all after a fullscreen switch: the drawable is
    // the truth for the viewport.
    if (window_ && Size() != Screen::Size()) Resized();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        bool consumed = false;
        auto handlers = *handlers_; // a handler may unsubscribe itself
        // The call stands left of the || so that every handler sees the event, even after another
        // has consumed it.
        for (auto& h : handlers)
            consumed = h.fn(e) || consumed;
        // Quit, window and app events and the fullscreen keys act even when a handler consumed the
        // event; consuming only keeps it from the input below.
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            continue;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e, world);
            continue;
        case SDL_APP_WILLENTERBACKGROUND:
            input.ReleaseAll();
            world.SendApplicationPause(true);
            continue;
        case SDL_APP_DIDENTERFOREGROUND:
            world.SendApplicationPause(false);
            continue;
        case SDL_KEYDOWN:
            // A held key sends repeats, which would flip fullscreen back and forth.
            if (!e.key.repeat) {
                SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                    ToggleFullscreen();
                    continue;
                }
                // Only a request: Present takes the shot once the frame is drawn. Unlike the
                // fullscreen keys, F12 still goes on to the input.
                if (k == SDLK_F12) shotRequested_ = true;
            }
            break;
        default:
            break;
        }
        if (!consumed)
            input_.HandleEvent(e, input, windowSize);
        else if (e.type == SDL_KEYUP)
            input_.HandleEvent(e, input, windowSize); // never leave a key stuck
    }
}

Image Window::Capture() const {
    Image img;
    if (!window_) return img;
    glm::ivec2 s = Size();
    img = Image(s.x, s.y);
    std::vector<std::uint8_t> rows(img.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::size_t stride = std::size_t(s.x) * 4;
    // GL returns the bottom row first while the image starts at the top: at a height of 720, row 0
    // comes from GL row 719.
    for (int y = 0; y < s.y; ++y)
        std::memcpy(img.Pixel(0, y), rows.data() + std::size_t(s.y - 1 - y) * stride, stride);
    // Blending can leave any alpha in the back buffer, which would make the saved picture
    // see-through.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

bool Window::SaveScreenshot(const std::string& path) const {
    return SavePng(Capture(), path);
}

void Window::Present() {
    if (!window_) return;
    // Has to come before the swap, after which the back buffer's content is undefined. The flag is
    // cleared first, so a failed save is not retried each frame.
    if (shotRequested_) {
        shotRequested_ = false;
        std::string dir =
            (std::filesystem::path(settings_.dataDir.empty() ? "." : settings_.dataDir) / "screenshots").string();
        std::string path = NextScreenshotPath(dir, std::time(nullptr));
        if (SaveScreenshot(path)) {
            lastShot_ = path;
            Log::Info("screenshot: " + path);
        }
    }
    SDL_GL_SwapWindow(window_);
    // Zero means no cap and skips the wait.
    double target = settings_.frameCap == FrameCap::Fps30   ? 1.0 / 30.0
                    : settings_.frameCap == FrameCap::Fps60 ? 1.0 / 60.0
                                                            : 0.0;
    double freq = double(SDL_GetPerformanceFrequency());
    lastWait_ = 0.0;
    if (target > 0.0) {
        std::uint64_t before = SDL_GetPerformanceCounter();
        double elapsed = double(before - lastPresent_) / freq;
        // Elapsed time runs from the end of the last Present, so it includes drawing and the swap.
        // At 60 fps the target is 16.67 ms; after 10 ms the remaining 6.67 is cut to a delay of 6
        // whole milliseconds.
        if (elapsed < target) SDL_Delay(Uint32((target - elapsed) * 1000.0));
        // Measured rather than taken from the request, as SDL_Delay may sleep longer than asked.
        lastWait_ = double(SDL_GetPerformanceCounter() - before) / freq;
    }
    // Read after the wait, so the sleep does not count toward the next frame's elapsed time.
    lastPresent_ = SDL_GetPerformanceCounter();
}

} // namespace engine
