// The engine driven from outside, as a phone's GL thread drives it: the Java
// host's renderer calls these (through libloomtrail.so's exports) once per
// frame and per touch. Coordinates are engine coordinates: design units, y
// upward. Init makes the game: with a GL context current on this thread it
// draws into it, otherwise it makes a headless one of its own.
#pragma once

namespace engine {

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
