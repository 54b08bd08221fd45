// The desktop program's main loop: picks the back end, starts the game, feeds
// it window input and scripted events frame by frame, writes screenshots.
#pragma once

#include <string>

#include "main/Options.h"

// Runs the game to the end; returns the process exit code.
int RunGame(const Options& options);
