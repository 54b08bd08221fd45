// Scripted input for the run harness: events by frame.
//
//   <frame> down|move|up <id> <x> <y>    a touch, design coordinates, y downward
//   <frame> back | background | foreground
//   <frame> host <entry> [args...]       a native entry point, as the host calls it
//   <frame> shot <file>
//   <frame> quit
// '#' starts a comment. Frames must not go backward.
#pragma once

#include <string>
#include <vector>

struct ScriptEvent {
    enum Kind { kDown, kMove, kUp, kBack, kBackground, kForeground, kHost, kShot, kQuit } kind = kQuit;
    long frame = 0;
    int id = 0;
    float x = 0, y = 0;
    std::vector<std::string> args;  // kHost: entry name then its arguments; kShot: the file
    int line = 0;
};

// False with "line N: message" in *error for the first line that does not parse.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>* out, std::string* error);
bool LoadScript(const std::string& path, std::vector<ScriptEvent>* out, std::string* error);
