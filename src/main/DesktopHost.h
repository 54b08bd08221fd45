// The desktop host: the host activity's side of the interface, in process.
// It answers every static method the game calls on the host class and drives
// the native entry points back, as the phone's host activity would.
#pragma once

#include <string>

#include "engine/HostCall.h"

class DesktopHost : public engine::HostBackend {
public:
    bool HasMethod(const char* cls, const char* method, const char* sig) override;
    bool CallStatic(const char* cls, const char* method, const char* sig, const engine::HostArg* args, int argc,
                    int* result) override;

    // Once per frame, before the frame runs.
    void OnFrame();
    // A function key pressed in the window (5 for F5).
    void OnKey(int fkey);

    // Set when the game asked the host to close the app.
    bool exitRequested = false;

private:
    struct Method;
    static const Method* Find(const char* cls, const char* method, const char* sig);
};
