// Turns a board's designed solution into harness script lines that draw it
// through the play screen's real touch path: each line is touched at its
// first endpoint (row-major), dragged to every corner of its designed path in
// straight runs, and released on its partner. Lines go in colour order.
#pragma once

#include <string>

struct _PUZZLEDATA;

struct TouchScriptOptions {
    long startFrame = 1;  // frame of the first touch
    int gap = 2;          // frames between two events
    int touchId = 0;
};

// False with *error set when the board has no layout or a colour's
// endpoints cannot be joined through the cells of its colour. *endFrame is
// the frame of the last release.
bool MakeTouchScript(const _PUZZLEDATA& puzzle, const TouchScriptOptions& options, std::string* script, long* endFrame,
                     std::string* error);
