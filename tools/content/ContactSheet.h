// A contact sheet: many indexed pictures on one PNG, each magnified by the
// same factor so that their sizes compare, with a number under each.
#pragma once

#include <string>
#include <vector>

#include "Sources.h"

namespace content {

struct SheetEntry {
    const IndexedPicture* picture = nullptr;
    int number = 0;
    int group = 0;  // a new group starts a new row
};

bool WriteContactSheet(const std::string& path, const std::vector<SheetEntry>& entries, const Palette& palette,
                       int magnify, int columns);

}  // namespace content
