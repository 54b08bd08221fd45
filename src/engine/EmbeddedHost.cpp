#include "engine/EmbeddedHost.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/TextureDecoder.h"

namespace engine {

namespace {
std::unique_ptr<Backend> g_backend;
bool g_running = false;
bool g_skipUnchanged = false;
}  // namespace

void Embedded_SkipUnchangedFrames(bool on) { g_skipUnchanged = on; }

bool Embedded_Init(const char* assetsDir, const char* writableDir) {
    if (g_running) return true;
    ApplicationDelegate* app = Application::Delegate();
    if (!app || !assetsDir || !writableDir) return false;
    FileUtils::Get()->SetAssetRoot(assetsDir);
    if (!FileUtils::Get()->SetWritablePath(writableDir)) return false;
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        GLint viewport[4] = {0, 0, kDesignWidth, kDesignHeight};
        glGetIntegerv(GL_VIEWPORT, viewport);
        g_backend = CreateCurrentContextBackend(viewport[2], viewport[3], g_skipUnchanged);
    } else {
        g_backend = CreateHeadlessBackend();
    }
    std::string error;
    if (!g_backend->Init(&error)) {
        std::fprintf(stderr, "engine: %s back end: %s\n", g_backend->Name(), error.c_str());
        g_backend.reset();
        return false;
    }
    Director::Get()->SetBackend(g_backend.get());
    TextureDecoder::SetEnabled(true);
    AudioEngine::Get()->Open(true);
    app->ApplicationDidFinishLaunching();
    g_running = true;
    return true;
}

bool Embedded_RenderFrame() {
    if (!g_running) return false;
    Director::Get()->DrawScene();
    return g_backend->GetRenderer()->LastFrameDrawn();
}

void Embedded_TouchBegan(int id, float x, float y) {
    if (g_running) Director::Get()->HandleTouches(TouchPhase::kBegan, {Touch{id, x, y}});
}

void Embedded_TouchMoved(int id, float x, float y) {
    if (g_running) Director::Get()->HandleTouches(TouchPhase::kMoved, {Touch{id, x, y}});
}

void Embedded_TouchEnded(int id, float x, float y) {
    if (g_running) Director::Get()->HandleTouches(TouchPhase::kEnded, {Touch{id, x, y}});
}

void Embedded_Pause() {
    if (g_running) Application::Delegate()->ApplicationDidEnterBackground();
}

void Embedded_Resume() {
    if (g_running) Application::Delegate()->ApplicationWillEnterForeground();
}

}  // namespace engine
