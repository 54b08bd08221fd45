// Draws into the GL context that the caller made current (a phone's GL view,
// whose framebuffer 0 is the screen).
#include <GLES2/gl2.h>

#include "engine/backend/GlBackend.h"

namespace engine {

namespace {

class CurrentContextBackend : public GlBackend {
public:
    CurrentContextBackend(int w, int h, bool skipUnchanged) : width_(w), height_(h), skipUnchanged_(skipUnchanged) {}
    const char* Name() const override { return "current-context"; }
    bool Init(std::string* error) override { return StartRenderer(width_, height_, error, skipUnchanged_); }
    void BeginFrame() override { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

private:
    int width_, height_;
    bool skipUnchanged_;
};

}  // namespace

std::unique_ptr<Backend> CreateCurrentContextBackend(int pixelWidth, int pixelHeight, bool skipUnchanged) {
    return std::unique_ptr<Backend>(new CurrentContextBackend(pixelWidth, pixelHeight, skipUnchanged));
}

}  // namespace engine
