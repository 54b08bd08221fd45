// Window back end: an SDL2 window with a GLES2 context, the design screen
// stretched to the window (exact fit), mouse and fingers as touches.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/Geometry.h"
#include "engine/Renderer.h"
#include "engine/backend/GlBackend.h"
#include "engine/backend/SurfacelessDisplay.h"

namespace engine {

namespace {

// Loads the default GL driver on a worker while the program starts SDL's
// video: an EGL display of that driver brings the driver's libraries into the
// process (on Mesa's software path the driver and its compiler, some 20-30 ms
// of loading and relocating), so the window's GL context finds them loaded.
class DriverPreload {
public:
    DriverPreload() {
        // Surfaceless: no window system connection of its own, the driver the system picks.
        worker_ = std::thread([this] { display_ = OpenSurfacelessDisplay(); });
    }
    // The window's own context holds the driver's libraries from here on.
    ~DriverPreload() {
        Wait();
        if (display_ != EGL_NO_DISPLAY) eglTerminate(display_);
    }
    DriverPreload(const DriverPreload&) = delete;
    DriverPreload& operator=(const DriverPreload&) = delete;

    // Until the driver is loaded (or could not be): the window's GL set-up
    // never runs beside the driver's own start.
    void Wait() {
        if (worker_.joinable()) worker_.join();
    }

private:
    std::thread worker_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
};

// Under GLX, a copy of part of the back buffer to the window leaves the back
// buffer as it was (GLX_MESA_copy_sub_buffer): the back buffer keeps the last
// picture, so a changed frame is drawn and copied only where it changed.
// Looked up by name, so that the program does not link GLX itself.
class SubBufferCopy {
public:
    // With the context current; false when it is not a GLX context with the extension.
    bool Find() {
        using CurrentContext = void* (*)();
        using CurrentDisplay = void* (*)();
        using CurrentDrawable = unsigned long (*)();
        using QueryContext = int (*)(void*, void*, int, int*);
        using QueryExtensions = const char* (*)(void*, int);
        const auto context = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
        const auto display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
        const auto drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
        const auto query = reinterpret_cast<QueryContext>(SDL_GL_GetProcAddress("glXQueryContext"));
        const auto extensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
        copy_ = reinterpret_cast<CopyFunction>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
        if (!context || !display || !drawable || !query || !extensions || !copy_ || !context()) return Lost();
        display_ = display();
        drawable_ = drawable();
        constexpr int kGlxScreen = 0x800C;
        int screen = 0;
        if (!display_ || !drawable_ || query(display_, context(), kGlxScreen, &screen) != 0) return Lost();
        const char* list = extensions(display_, screen);
        const std::string names = std::string(" ") + (list ? list : "") + " ";
        if (names.find(" GLX_MESA_copy_sub_buffer ") == std::string::npos) return Lost();
        return true;
    }
    bool Available() const { return copy_ != nullptr; }
    void Copy(const PixelRect& r) const {
        if (r.w > 0 && r.h > 0) copy_(display_, drawable_, r.x, r.y, r.w, r.h);
    }

private:
    using CopyFunction = void (*)(void*, unsigned long, int, int, int, int);
    bool Lost() {
        copy_ = nullptr;
        return false;
    }
    CopyFunction copy_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

class WindowBackend : public GlBackend {
public:
    ~WindowBackend() override {
        // The renderer stops first, while the GL context it draws with still exists. The null
        // checks let this run after an Init that gave up part way.
        StopRenderer();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    const char* Name() const override { return "window"; }

    bool Init(std::string* error) override {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            *error = std::string("SDL: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Fit the design screen's shape into the monitor's usable area.
        int w = kDesignWidth, h = kDesignHeight;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100) {
            const float scale = static_cast<float>(usable.h - 60) / kDesignHeight;
            if (scale < 1.0f) {
                h = static_cast<int>(kDesignHeight * scale);
                w = static_cast<int>(kDesignWidth * scale);
            }
        }
        // The GL driver loaded meanwhile; SDL's GL set-up starts when it is done.
        if (driver_) driver_->Wait();
        window_ = SDL_CreateWindow("Loomtrail", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            *error = std::string("SDL: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
            *error = std::string("SDL: no GLES2 context: ") + SDL_GetError();
            return false;
        }
        driver_.reset();
        SDL_GL_SetSwapInterval(1);
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        drawableW_ = dw;
        drawableH_ = dh;
        // The window owns the swap: a frame equal to the one on screen is left out.
        return StartRenderer(dw, dh, error, true, subBuffer_.Find());
    }

    void BeginFrame() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Asking for the size every frame lets a resized window take effect without handling a
        // resize event.
        UpdateViewport();
    }

    void Present() override {
        if (!subBuffer_.Available()) {
            SDL_GL_SwapWindow(window_);
            return;
        }
        PixelRect part;
        if (!GetRenderer()->LastFramePart(&part)) {
            part.w = drawableW_;
            part.h = drawableH_;
        }
        subBuffer_.Copy(part);
    }

    void PollEvents(std::vector<InputEvent>* out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: out->push_back(InputEvent{InputEvent::kQuit}); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                    out->push_back(FromWindow(mouseDown_ ? InputEvent::kTouchBegan : InputEvent::kTouchEnded, 0,
                                              e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown_) out->push_back(FromWindow(InputEvent::kTouchMoved, 0, e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    InputEvent::Kind k = e.type == SDL_FINGERDOWN ? InputEvent::kTouchBegan
                                         : e.type == SDL_FINGERUP ? InputEvent::kTouchEnded
                                                                  : InputEvent::kTouchMoved;
                    InputEvent ev{k};
                    ev.id = 1 + static_cast<int>(e.tfinger.fingerId & 0xff);
                    ev.x = e.tfinger.x * kDesignWidth;
                    ev.y = kDesignHeight - e.tfinger.y * kDesignHeight;
                    out->push_back(ev);
                    break;
                }
                case SDL_KEYDOWN: {
                    const SDL_Keycode k = e.key.keysym.sym;
                    if (e.key.repeat) break;
                    if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK)
                        out->push_back(InputEvent{InputEvent::kBack});
                    else if (k >= SDLK_F1 && k <= SDLK_F12) {
                        InputEvent ev{InputEvent::kKey};
                        ev.key = 1 + static_cast<int>(k - SDLK_F1);
                        out->push_back(ev);
                    }
                    break;
                }
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        out->push_back(InputEvent{InputEvent::kBackground});
                    else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                        out->push_back(InputEvent{InputEvent::kForeground});
                    // What the screen showed of the window may be gone.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED)
                        GetRenderer()->RedrawNextFrame();
                    break;
                default: break;
            }
        }
    }

private:
    void UpdateViewport() {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        if (dw != drawableW_ || dh != drawableH_) GetRenderer()->RedrawNextFrame();
        drawableW_ = dw;
        drawableH_ = dh;
        renderer_.SetViewport(dw, dh);
    }

    InputEvent FromWindow(InputEvent::Kind kind, int id, int wx, int wy) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        InputEvent ev{kind};
        ev.id = id;
        // Mouse positions come in window units, not drawable pixels, hence SDL_GetWindowSize. In a
        // window 320 wide, wx 160 lands on half of kDesignWidth. The fallback to 1 avoids dividing
        // by zero.
        ev.x = static_cast<float>(wx) * kDesignWidth / (w > 0 ? w : 1);
        ev.y = kDesignHeight - static_cast<float>(wy) * kDesignHeight / (h > 0 ? h : 1);
        return ev;
    }

    // Made with the back end, so that it loads while the program starts.
    std::unique_ptr<DriverPreload> driver_{new DriverPreload()};
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SubBufferCopy subBuffer_;
    bool mouseDown_ = false;
    int drawableW_ = 0, drawableH_ = 0;
};

}  // namespace

// The caller owns the result, and no window exists until Init is called on it.
std::unique_ptr<Backend> CreateWindowBackend() { return std::unique_ptr<Backend>(new WindowBackend()); }

}  // namespace engine
