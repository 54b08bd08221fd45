// Draws into the GL context that the caller made current (a phone's GL view,
// whose framebuffer 0 is the screen).
#include <GLES2/gl2.h>

#include "engine/Backend.h"
#include "engine/backend/GlRenderer.h"

namespace engine {

namespace {

class CurrentContextBackend : public Backend {
public:
    CurrentContextBackend(int w, int h) : width_(w), height_(h) {}
    ~CurrentContextBackend() override {
        if (GetRenderer() == &renderer_) SetRenderer(nullptr);
    }
    const char* Name() const override { return "current-context"; }
    bool Init(std::string* error) override {
        renderer_.SetViewport(width_, height_);
        if (!renderer_.Init()) {
            *error = "GL: renderer set-up failed";
            return false;
        }
        SetRenderer(&renderer_);
        return true;
    }
    Renderer* GetRenderer() override { return &renderer_; }
    void Finish() override { glFinish(); }
    void BeginFrame() override { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

private:
    int width_, height_;
    GlRenderer renderer_;
};

}  // namespace

std::unique_ptr<Backend> CreateCurrentContextBackend(int pixelWidth, int pixelHeight) {
    return std::unique_ptr<Backend>(new CurrentContextBackend(pixelWidth, pixelHeight));
}

}  // namespace engine
