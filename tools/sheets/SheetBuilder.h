// Builds one sheet of the catalogue: renders each frame's SVG source at the
// size of its rectangle, trims it, packs the frames onto one page and writes
// "<name>.png" and "<name>.ani"; and renders the loose images.
#pragma once

#include <string>
#include <vector>

#include "AniFormat.h"
#include "Catalogue.h"
#include "Raster.h"
#include "Template.h"

namespace sheets {

// Renders one catalogue frame into `raster` (rectangle size) and works out its
// trimmed box and frame-table entry (srcX, srcY left for the packer).
bool RenderFrame(const Template& tmpl, const CatalogueFrame& frame, Raster* raster, Box* box, AniFrame* ani,
                 std::string* error);

// Writes the sheet's image and frame table into outDir; returns the page and
// the table through the pointers (either may be null).
bool BuildSheet(const Template& tmpl, const CatalogueSheet& sheet, const std::string& outDir, Raster* page,
                std::vector<AniFrame>* table, std::string* error);

bool BuildImage(const Template& tmpl, const CatalogueImage& image, const std::string& outDir, std::string* error);

}  // namespace sheets
