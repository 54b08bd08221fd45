/*
 * Ties the life of the shared GL renderer to the back end that installs it.
 */
#include "engine/backend/GlBackend.h"

#include <GLES2/gl2.h>

namespace engine {

GlBackend::~GlBackend() { StopRenderer(); }

void GlBackend::StopRenderer() {
    // Uninstalls only its own renderer: another one installed since stays.
    if (engine::GetRenderer() == GetRenderer()) SetRenderer(nullptr);
    renderer_.Shutdown();
}

void GlBackend::Finish() { glFinish(); }

bool GlBackend::StartRenderer(int pixelWidth, int pixelHeight, std::string* error, bool skipUnchanged,
                              bool keepsPicture) {
    renderer_.SetViewport(pixelWidth, pixelHeight);
    if (!renderer_.Init()) {
        *error = "GL: renderer set-up failed";
        return false;
    }
    // Made before SetRenderer, because GetRenderer returns the skipper once it exists.
    if (skipUnchanged) skipper_.reset(new SkipUnchangedRenderer(&renderer_, keepsPicture));
    SetRenderer(GetRenderer());
    return true;
}

}  // namespace engine
