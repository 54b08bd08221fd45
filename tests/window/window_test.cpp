// What a window shows after a frame drawn only where it changed, read back
// from the X server, must be what it shows after the same frame drawn whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/backend_fixture.h"

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The viewable top-level window named name; 0 when there is none.
Window FindWindow(Display* dpy, const char* name) {
    Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        XWindowAttributes a;
        if (XFetchName(dpy, children[i], &title) && title && std::strcmp(title, name) == 0 &&
            XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable)
            found = children[i];
        // XFetchName allocates the title, so it is freed on each pass, match or not.
        if (title) XFree(title);
    }
    if (children) XFree(children);
    return found;
}

// Returns the window's pixels row by row, cut to their low 24 bits so that unused high bits cannot
// make two pictures differ. The result is empty when the window cannot be read.
std::vector<unsigned long> Read(Display* dpy, Window w) {
    XWindowAttributes a;
    std::vector<unsigned long> pixels;
    if (!XGetWindowAttributes(dpy, w, &a)) return pixels;
    XImage* img =
        XGetImage(dpy, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!img) return pixels;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) pixels.push_back(XGetPixel(img, x, y) & 0xffffff);
    XDestroyImage(img);
    return pixels;
}

// Compares three readings of one window: before the change, after a partial redraw, and after the
// same scene drawn whole.
TEST(Window, WhatAFrameDrawnWhereItChangedShowsIsAWholeRedraw) {
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr) << "no X server";
    auto backend = StartBackend(engine::CreateWindowBackend());
    ASSERT_TRUE(backend);
    engine::Renderer* r = backend->GetRenderer();
    std::vector<unsigned char> px(16 * 16 * 4);
    // A row is 64 bytes, and the second term shifts each one by a further 31: byte 64 gives 6208 +
    // 31 = 6239, stored as 95. Without it the rows would repeat every four.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>((i * 97 + i / 64 * 31) & 0xff);
    engine::Texture* texture = engine::Texture::CreateWithRgba(px.data(), 16, 16, "noise");
    engine::Sprite* sprite = engine::Sprite::Create(texture);
    engine::ShaderProgram::PositionTextureColor();
    // Draws one sprite three times. Only the second one's opacity and the third one's x vary
    // between calls, so the rest of the scene stays the same.
    auto frame = [&](unsigned char fade, float x, bool whole) {
        if (whole) r->RedrawNextFrame();
        std::vector<engine::InputEvent> events;
        backend->PollEvents(&events);
        backend->BeginFrame();
        r->BeginFrame();
        const unsigned char opacity[3] = {255, fade, 230};
        const float at[3][3] = {{320, 569, 45}, {200, 800, 6}, {x, 300, 5}};
        for (int i = 0; i < 3; ++i) {
            sprite->SetPosition(at[i][0], at[i][1]);
            sprite->SetScale(at[i][2]);
            sprite->SetOpacity(opacity[i]);
            sprite->Draw();
        }
        r->EndFrame();
        if (r->LastFrameDrawn()) backend->Present();
        backend->Finish();
    };
    // Shown, exposed and settled: the window's first frames are drawn whole.
    Window w = 0;
    // Waits at least 2 seconds in all (100 tries of 20 ms) for the window to become viewable,
    // drawing whole frames meanwhile.
    for (int i = 0; i < 100 && !w; ++i) {
        frame(200, 300, true);
        usleep(20000);
        w = FindWindow(dpy, "Loomtrail");
    }
    ASSERT_NE(w, 0u) << "the window never showed";
    for (int i = 0; i < 5; ++i) {
        frame(200, 300, true);
        usleep(20000);
    }
    const std::vector<unsigned long> before = Read(dpy, w);
    // Opacity goes from 200 to 90 and x from 300 to 337.5, with no whole redraw requested.
    frame(90, 337.5f, false);
    engine::PixelRect part;
    // Without a partial frame both readings would come from whole redraws and prove nothing, so
    // the test is skipped. GTEST_SKIP returns at once, hence the releases before it.
    if (!r->LastFramePart(&part)) {
        sprite->Release();
        texture->Release();
        XCloseDisplay(dpy);
        GTEST_SKIP() << "this X server's GL keeps no picture: every frame is drawn whole";
    }
    usleep(50000);
    const std::vector<unsigned long> changed = Read(dpy, w);
    // The same values again, so only the way of drawing differs from the previous frame.
    frame(90, 337.5f, true);
    usleep(50000);
    const std::vector<unsigned long> whole = Read(dpy, w);
    // Two failed readings would both be empty and compare equal; this rules that out.
    ASSERT_FALSE(changed.empty());
    EXPECT_TRUE(changed != before) << "the change never reached the window";
    EXPECT_TRUE(changed == whole) << "the window differs from a whole redraw";
    sprite->Release();
    texture->Release();
    backend.reset();
    XCloseDisplay(dpy);
}

}  // namespace
