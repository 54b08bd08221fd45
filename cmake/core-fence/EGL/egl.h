// Only the engine (src/engine/) sees this library: the game core reaches it
// through the engine's own headers.
#error "EGL/egl.h is the engine's: the game core includes engine/*.h instead"
