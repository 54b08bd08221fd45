// Web back end: a WebGL 1 context on the page's canvas (GLES2 through
// emscripten), the design screen letterboxed into the viewport at the device's
// pixel ratio, touches with their finger ids and the mouse as finger 0,
// Escape/Backspace and the browser's back gesture as the back key, and the
// page being hidden or shown as background and foreground. The drawing
// buffer is kept between frames, so a changed frame is drawn only where it
// changed; the browser still shows the whole canvas.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/backend/GlBackend.h"
#include "engine/backend/WebFit.h"

namespace engine {

namespace {

// The browser's back gesture pops a history entry that the page keeps
// pushed; each pop counts as one back key.
EM_JS(void, web_watch_back_gesture, (), {
    Module.loomtrailBackPresses = 0;
    history.pushState({loomtrail: 1}, "");
    window.addEventListener("popstate", function() {
        Module.loomtrailBackPresses++;
        history.pushState({loomtrail: 1}, "");
    });
});

EM_JS(int, web_take_back_presses, (), {
    var n = Module.loomtrailBackPresses | 0;
    Module.loomtrailBackPresses = 0;
    return n;
});

EM_JS(void, web_viewport_size, (double* w, double* h), {
    HEAPF64[w >> 3] = window.innerWidth;
    HEAPF64[h >> 3] = window.innerHeight;
});

EM_JS(void, web_place_canvas, (const char* selector, float x, float y, float w, float h), {
    var c = document.querySelector(UTF8ToString(selector));
    if (!c) return;
    c.style.left = x + "px";
    c.style.top = y + "px";
    c.style.width = w + "px";
    c.style.height = h + "px";
});

class WebBackend : public GlBackend {
public:
    explicit WebBackend(const char* selector) : selector_(selector) {}

    ~WebBackend() override {
        StopRenderer();
        if (context_ > 0) emscripten_webgl_destroy_context(context_);
    }

    const char* Name() const override { return "web"; }

    bool Init(std::string* error) override {
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.alpha = EM_FALSE;
        attrs.depth = EM_FALSE;
        attrs.stencil = EM_FALSE;
        attrs.antialias = EM_FALSE;
        attrs.premultipliedAlpha = EM_TRUE;
        // The buffer keeps the last picture: the software rasterizer of a
        // phone-sized canvas fills only what changed, not every pixel a frame.
        attrs.preserveDrawingBuffer = EM_TRUE;
        attrs.majorVersion = 1;
        context_ = emscripten_webgl_create_context(selector_, &attrs);
        if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
            *error = "WebGL is not available";
            return false;
        }
        Layout();
        const char* s = selector_;
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnResize);
        emscripten_set_touchstart_callback(s, this, EM_TRUE, OnTouch);
        emscripten_set_touchmove_callback(s, this, EM_TRUE, OnTouch);
        emscripten_set_touchend_callback(s, this, EM_TRUE, OnTouch);
        emscripten_set_touchcancel_callback(s, this, EM_TRUE, OnTouch);
        emscripten_set_mousedown_callback(s, this, EM_TRUE, OnMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
        emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
        web_watch_back_gesture();
        renderer_.UseVertexBuffer();
        renderer_.SkipUploadChecks();
        // The page owns the swap: equal frames are left out, changed ones drawn over the kept picture.
        return StartRenderer(pixelW_, pixelH_, error, true, true);
    }

    void BeginFrame() override {
        // A new pixel ratio (zoom, another screen) need not come with a resize event.
        if (dirty_ || emscripten_get_device_pixel_ratio() != ratio_) Layout();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer_.SetViewport(pixelW_, pixelH_);
    }

    void PollEvents(std::vector<InputEvent>* out) override {
        for (int n = web_take_back_presses(); n > 0; --n) pending_.push_back(InputEvent{InputEvent::kBack});
        out->insert(out->end(), pending_.begin(), pending_.end());
        pending_.clear();
    }

private:
    void Layout() {
        dirty_ = false;
        double vw = 0, vh = 0;
        web_viewport_size(&vw, &vh);
        box_ = FitDesign(static_cast<float>(vw), static_cast<float>(vh));
        ratio_ = emscripten_get_device_pixel_ratio();
        CanvasPixels(box_, ratio_, &pixelW_, &pixelH_);
        GetRenderer()->RedrawNextFrame();  // a resized canvas comes back cleared
        web_place_canvas(selector_, box_.x, box_.y, box_.w, box_.h);
        emscripten_set_canvas_element_size(selector_, pixelW_, pixelH_);
    }

    void Push(InputEvent::Kind kind, int id, float clientX, float clientY) {
        InputEvent ev{kind};
        ev.id = id;
        PageToDesign(box_, clientX - box_.x, clientY - box_.y, &ev.x, &ev.y);
        pending_.push_back(ev);
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
        static_cast<WebBackend*>(self)->dirty_ = true;
        return EM_FALSE;
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
        WebBackend* self = static_cast<WebBackend*>(data);
        const int count = e->numTouches < 32 ? e->numTouches : 32;
        for (int i = 0; i < count; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const float x = static_cast<float>(t.clientX), y = static_cast<float>(t.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                const int id = self->fingers_.Begin(t.identifier);
                if (id) self->Push(InputEvent::kTouchBegan, id, x, y);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                const int id = self->fingers_.Find(t.identifier);
                if (id) self->Push(InputEvent::kTouchMoved, id, x, y);
            } else {
                const int id = self->fingers_.End(t.identifier);
                if (id)
                    self->Push(
                        type == EMSCRIPTEN_EVENT_TOUCHEND ? InputEvent::kTouchEnded : InputEvent::kTouchCancelled, id,
                        x, y);
            }
        }
        return EM_TRUE;  // no scrolling, zooming or emulated mouse events
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
        WebBackend* self = static_cast<WebBackend*>(data);
        const float x = static_cast<float>(e->clientX), y = static_cast<float>(e->clientY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (e->button != 0 || self->mouseDown_) return EM_FALSE;
            self->mouseDown_ = true;
            self->Push(InputEvent::kTouchBegan, 0, x, y);
            return EM_TRUE;
        }
        if (!self->mouseDown_) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            self->Push(InputEvent::kTouchMoved, 0, x, y);
        } else if (e->button == 0) {
            self->mouseDown_ = false;
            self->Push(InputEvent::kTouchEnded, 0, x, y);
        }
        return EM_FALSE;
    }

    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
        if (e->repeat) return EM_FALSE;
        if (std::strcmp(e->key, "Escape") != 0 && std::strcmp(e->key, "Backspace") != 0) return EM_FALSE;
        static_cast<WebBackend*>(data)->pending_.push_back(InputEvent{InputEvent::kBack});
        return EM_TRUE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
        WebBackend* self = static_cast<WebBackend*>(data);
        self->pending_.push_back(InputEvent{e->hidden ? InputEvent::kBackground : InputEvent::kForeground});
        // A page coming back gets no touch ends for the fingers it lost.
        self->fingers_.Clear();
        self->mouseDown_ = false;
        return EM_FALSE;
    }

    const char* selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    Letterbox box_;
    int pixelW_ = 1, pixelH_ = 1;
    double ratio_ = 0;
    bool dirty_ = true;
    bool mouseDown_ = false;
    FingerIds fingers_;
    std::vector<InputEvent> pending_;
};

}  // namespace

std::unique_ptr<Backend> CreateWebBackend(const char* canvasSelector) {
    return std::unique_ptr<Backend>(new WebBackend(canvasSelector));
}

}  // namespace engine
