// Builds the process of a state at the frame switch. The game's own factory
// makes the title (2) and play (4) screens; tests install their own.
#pragma once

class IProcess;

using ProcessFactory = IProcess* (*)(int state);

void SetProcessFactory(ProcessFactory factory);  // null restores the game's own
IProcess* CreateProcess(int state);              // null for a state it does not know
