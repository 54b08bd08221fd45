// A contact sheet: every frame of a sheet on a checkerboard, with its number
// and size, for looking over the art.
#pragma once

#include <string>
#include <vector>

#include "AniFormat.h"
#include "Raster.h"

namespace sheets {

bool WriteContactSheet(const std::string& title, const Raster& page, const std::vector<AniFrame>& table,
                       const std::string& path);

}  // namespace sheets
