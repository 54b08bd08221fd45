// What every back end shares without GL of its own.
#include "engine/Backend.h"

#include "engine/Renderer.h"

namespace engine {

bool Backend::Screenshot(RgbaImage* out) {
    Renderer* r = GetRenderer();
    return r && r->ReadPixels(out);
}

}  // namespace engine
