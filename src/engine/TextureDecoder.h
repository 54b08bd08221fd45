// Pictures decoded off the main thread: a loaded picture's PNG is decoded by
// an engine worker while the frame goes on drawing, and the texture is
// uploaded at the end of the frame, which waits for every pending decode, so
// every later frame is drawn exactly as with decoding in place. Until then
// the texture has its size but draws nothing; one that does not decode never
// draws. Off by default; the programs that run the game switch it on.
//
// At start-up the program can prefetch the pictures its first frames load:
// they decode while the window and GL come up, and the texture made from
// that name takes the decoded pixels (uploaded like a deferred one, so the
// frame that makes it does not wait for its decode).
#pragma once

#include <string>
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

    // Starts decoding the asset's PNG (an asset name, as textures take it);
    // a file that cannot be read or whose header gives no size is left alone.
    static void Prefetch(const char* name);
    // The prefetched picture of name: the texture takes its header's size
    // now and its pixels at the next FinishPending (none when they do not
    // decode to that size). False when name was not prefetched.
    static bool TakePrefetched(const std::string& name, Texture* texture);
    // Frees prefetched pictures nobody asked for.
    static void DropPrefetched();
};

}  // namespace engine
