// Pictures decoded off the main thread: a loaded picture's PNG is decoded by
// an engine worker while the frame goes on drawing, and the texture is
// uploaded at the end of the frame, which waits for every pending decode, so
// every later frame is drawn exactly as with decoding in place. Until then
// the texture has its size but draws nothing; one that does not decode never
// draws. Off by default; the programs that run the game switch it on.
#pragma once

#include <vector>

namespace engine {

class Texture;

class TextureDecoder {
public:
    static void SetEnabled(bool on);
    static bool IsEnabled();
    // Queues the PNG bytes of texture (retained until it is finished).
    static void Submit(Texture* texture, std::vector<unsigned char> bytes);
    // Waits for every queued decode and uploads the results.
    static void FinishPending();
};

}  // namespace engine
