// Back ends: where the renderer's output goes and where input comes from.
//
// window:    an SDL2 window with a GLES2 context; mouse and touch become
//            touches, Escape/Backspace is the back key, minimise/restore are
//            background/foreground.
// headless:  EGL surfaceless (Mesa) with an offscreen framebuffer of the
//            design size; screenshots as PNG.
// recording: no GL at all; the renderer records every draw (Recording.h).
// web:       WebGL on a page's canvas, letterboxed at the device's pixel
//            ratio; touches, mouse, back key and gesture, page visibility.
// Adding a platform means one new back end here, nothing else in the engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ImageCodec.h"

namespace engine {

class Renderer;

struct InputEvent {
    enum Kind { kTouchBegan, kTouchMoved, kTouchEnded, kTouchCancelled, kBack, kBackground, kForeground, kKey, kQuit };
    Kind kind;
    int id = 0;
    float x = 0, y = 0;  // design units, y upward
    int key = 0;         // kKey: the function key number (5 for F5)
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    // Makes the context and the renderer and installs it (SetRenderer).
    virtual bool Init(std::string* error) = 0;
    virtual Renderer* GetRenderer() = 0;
    // Called around each frame's drawing.
    virtual void BeginFrame() {}
    virtual void Present() {}
    // Waits until the GPU has finished the frame (for timing).
    virtual void Finish() {}
    // Window events since the last call; empty for the offscreen back ends.
    virtual void PollEvents(std::vector<InputEvent>*) {}
    // The last frame's pixels, top row first; false when there are none.
    virtual bool Screenshot(RgbaImage* out);
};

std::unique_ptr<Backend> CreateWindowBackend();
std::unique_ptr<Backend> CreateHeadlessBackend();
std::unique_ptr<Backend> CreateRecordingBackend();
// Draws into the GL context current on this thread (a phone's GL view).
// skipUnchanged: the host swaps only after frames the renderer reports drawn
// (Renderer::LastFrameDrawn); by default every frame is drawn, as the host
// swaps after each.
std::unique_ptr<Backend> CreateCurrentContextBackend(int pixelWidth, int pixelHeight, bool skipUnchanged = false);
// The canvas the page holds (a CSS selector such as "#canvas"); browser builds only.
std::unique_ptr<Backend> CreateWebBackend(const char* canvasSelector);

}  // namespace engine
