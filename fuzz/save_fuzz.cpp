// Save-file loader over arbitrary bytes: it takes exactly the bytes the file
// holds, and saving again gives them back.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/SaveImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ApplySaveImage(data, size);
    unsigned char image[SAVE_FILE_SIZE];
    BuildSaveImage(image);
    const size_t held = size < sizeof image ? size : sizeof image;
    if (held > 0 && std::memcmp(image, data, held) != 0) __builtin_trap();
    return 0;
}
