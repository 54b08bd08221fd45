// Headless back end: EGL surfaceless on Mesa (llvmpipe without a GPU) and an
// offscreen framebuffer of the design size.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/backend/GlBackend.h"
#include "engine/backend/SurfacelessDisplay.h"

namespace engine {

// Gives EGL_NO_DISPLAY for a missing entry point, a refused display and a failed initialisation
// alike, so callers need one test. A display it does return is already initialised.
EGLDisplay OpenSurfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return EGL_NO_DISPLAY;
    return display;
}

namespace {

class HeadlessBackend : public GlBackend {
public:
    // Also runs after an Init that stopped halfway, so each handle is tested first. StopRenderer
    // and the fence come before the context is unbound. The framebuffer and its texture are not
    // deleted by name: the context shares with no other, so they go with it.
    ~HeadlessBackend() override {
        StopRenderer();
        if (inFlight_ != EGL_NO_SYNC_KHR) destroySync_(display_, inFlight_);
        if (display_ != EGL_NO_DISPLAY) {
            // A context that is still current is only marked for deletion, so it is unbound first.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
            // The display stays initialised: the driver keeps its caches for the next context.
        }
    }

    const char* Name() const override { return "headless"; }

    bool Init(std::string* error) override {
        display_ = OpenSurfacelessDisplay();
        if (display_ == EGL_NO_DISPLAY) {
            *error = "EGL: no surfaceless display";
            return false;
        }
        eglBindAPI(EGL_OPENGL_ES_API);
        // EGL_SURFACE_TYPE defaults to EGL_WINDOW_BIT, which would rule out configs without window
        // support; 0 asks for no surface type at all.
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // Finding no match is not an error yet: the context is then tried with a null config, and
        // the check after eglCreateContext decides.
        if (!eglChooseConfig(display_, configAttribs, &config, 1, &count) || count == 0) config = nullptr;
        const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttribs);
        if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            *error = "EGL: cannot make a GLES2 context current";
            return false;
        }
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kDesignWidth, kDesignHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            *error = "GL: offscreen framebuffer incomplete";
            return false;
        }
        const char* extensions = eglQueryString(display_, EGL_EXTENSIONS);
        if (extensions && std::strstr(extensions, "EGL_KHR_fence_sync")) {
            createSync_ = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
            waitSync_ = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
            destroySync_ = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
            // createSync_ doubles as the flag for fence support: when it is set, the other two are
            // set too, so Present and the destructor call them without a test.
            if (!waitSync_ || !destroySync_) createSync_ = nullptr;
        }
        return StartRenderer(kDesignWidth, kDesignHeight, error);
    }

    // The renderer draws into whatever is bound when its frame begins, so the offscreen target is
    // bound again for each frame.
    void BeginFrame() override { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
    // One frame in flight: nothing else waits for the rasterizer here, and a run
    // that outpaces it queued every frame's binned scene (twice the memory, and slower).
    void Present() override {
        // Besides starting this frame, the flush submits the previous frame's fence, which was
        // created after that frame's own flush. The wait below passes no flush flag, so without
        // this it could block forever.
        glFlush();
        EGLSyncKHR sync = createSync_ ? createSync_(display_, EGL_SYNC_FENCE_KHR, nullptr) : EGL_NO_SYNC_KHR;
        // With no fence to wait on later, the frame is finished here and none stays in flight.
        if (sync == EGL_NO_SYNC_KHR) glFinish();
        // The wait is for the frame before: presenting frame 3 creates fence 3, waits for fence 2,
        // destroys it and keeps fence 3.
        if (inFlight_ != EGL_NO_SYNC_KHR) {
            waitSync_(display_, inFlight_, 0, EGL_FOREVER_KHR);
            destroySync_(display_, inFlight_);
        }
        inFlight_ = sync;
    }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    PFNEGLCREATESYNCKHRPROC createSync_ = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC waitSync_ = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroySync_ = nullptr;
    // The fence of the last presented frame, owned here; EGL_NO_SYNC_KHR before the first frame
    // and after a glFinish.
    EGLSyncKHR inFlight_ = EGL_NO_SYNC_KHR;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::unique_ptr<Backend>(new HeadlessBackend()); }

}  // namespace engine
