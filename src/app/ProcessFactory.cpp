#include "app/ProcessFactory.h"

#include "app/Process.h"

namespace {

// The title and play screens join here as they are built.
IProcess* GameFactory(int) { return nullptr; }

ProcessFactory g_factory = GameFactory;

}  // namespace

void SetProcessFactory(ProcessFactory factory) { g_factory = factory ? factory : GameFactory; }

IProcess* CreateProcess(int state) { return g_factory(state); }
