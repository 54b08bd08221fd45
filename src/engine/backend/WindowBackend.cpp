// Window back end: an SDL2 window with a GLES2 context, the design screen
// stretched to the window (exact fit), mouse and fingers as touches.
#include <SDL.h>
#include <GLES2/gl2.h>

#include "engine/Geometry.h"
#include "engine/backend/GlBackend.h"

namespace engine {

namespace {

class WindowBackend : public GlBackend {
public:
    ~WindowBackend() override {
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
        SDL_GL_SetSwapInterval(1);
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        drawableW_ = dw;
        drawableH_ = dh;
        // The window owns the swap: a frame equal to the one on screen is left out.
        return StartRenderer(dw, dh, error, true);
    }

    void BeginFrame() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        UpdateViewport();
    }

    void Present() override { SDL_GL_SwapWindow(window_); }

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
                    InputEvent::Kind k = e.type == SDL_FINGERDOWN   ? InputEvent::kTouchBegan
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
        ev.x = static_cast<float>(wx) * kDesignWidth / (w > 0 ? w : 1);
        ev.y = kDesignHeight - static_cast<float>(wy) * kDesignHeight / (h > 0 ? h : 1);
        return ev;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool mouseDown_ = false;
    int drawableW_ = 0, drawableH_ = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend() { return std::unique_ptr<Backend>(new WindowBackend()); }

}  // namespace engine
