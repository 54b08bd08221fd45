// Packs frame rectangles onto one texture page: shelves of frames sorted by
// height, on the page width (within the limit) that gives the smallest area.
#pragma once

#include <vector>

namespace sheets {

struct PackItem {
    int width = 0, height = 0;
    int x = 0, y = 0;  // filled in by Pack
};

// Leaves `gap` transparent pixels between frames. False when the items do not
// fit on a limit x limit page.
bool Pack(std::vector<PackItem>* items, int gap, int limit, int* pageWidth, int* pageHeight);

}  // namespace sheets
