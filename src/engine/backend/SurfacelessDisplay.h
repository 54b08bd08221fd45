// The system's default GL driver as an EGL display with no window system of
// its own (Mesa's surfaceless platform), for the desktop back ends.
#pragma once

#include <EGL/egl.h>

namespace engine {

// Initialised; EGL_NO_DISPLAY when the platform or the driver is missing.
EGLDisplay OpenSurfacelessDisplay();

}  // namespace engine
