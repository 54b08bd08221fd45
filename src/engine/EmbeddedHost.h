// The engine driven from outside, as a phone's GL thread drives it: the Java
// host's renderer calls these (through libloomtrail.so's exports) once per
// frame and per touch. Coordinates are engine coordinates: design units, y
// upward. Init makes the game: with a GL context current on this thread it
// draws into it, otherwise it makes a headless one of its own.
//
// Threads: the thread of the first Init is the frame thread. Touches, pause
// and resume from another thread, and every task given to Embedded_Run, are
// queued and run on the frame thread at the start of its next frame; a frame
// or an Init asked from another thread is refused with one line on stderr.
#pragma once

#include <functional>

namespace engine {

// Claims the frame thread for the caller; false (and said once) when another
// thread already holds it. Init does this itself.
bool Embedded_ClaimFrameThread(const char* entry);
bool Embedded_IsRunning();
// Runs task now on the frame thread, otherwise at the start of the next frame.
void Embedded_Run(std::function<void()> task);

bool Embedded_Init(const char* assetsDir, const char* writableDir);
// Before Init, for a host that swaps only when asked (a GL view rendering
// when dirty, or its own EGL loop): frames equal to the previous one are
// then left out, and Embedded_RenderFrame says whether there is one to show.
// Off by default: the host swaps after every frame and every frame is drawn.
void Embedded_SkipUnchangedFrames(bool on);
// True when the frame was drawn (always, unless unchanged frames are skipped).
bool Embedded_RenderFrame();
void Embedded_TouchBegan(int id, float x, float y);
void Embedded_TouchMoved(int id, float x, float y);
void Embedded_TouchEnded(int id, float x, float y);
void Embedded_Pause();
void Embedded_Resume();

}  // namespace engine
