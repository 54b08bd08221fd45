// The logo screen: the first process. It shows the studio's logo while the
// shared sheets and sounds load, then hands over to the stage selection.
#pragma once

#include "frame/Process.h"

// Starts decoding the pictures that start-up and the logo's first frame
// load (before the window is up, so that they decode meanwhile).
void PrefetchLogoPictures();

class CLogo : public IProcess {
public:
    CLogo();
    void Draw() override;
    void Process() override;
    void Init() override;
    void Free() override;
    int BackKey() override;
    void TouchIn(int x, int y, int id) override;
    void TouchOut(int x, int y, int id) override;
    void TouchMove(int x, int y, int id) override;
    int SendMess(int kind, int a, int b, int c) override;

    int frameCount;  // Process calls so far
};
