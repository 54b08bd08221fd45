// Screen mock-ups: composes the packed sheets on a 640 x 1138 screen the way
// the game's draw calls place them, to look over a layout before the screens
// draw it themselves. One command per line (# starts a comment):
//   screen <name>                              starts a new black screen
//   layout <W> <ox>,<oy> <cell> <scale> <depth> a board width's draw layout
//   draw <sheet> <frame> <x>,<y> [options]     a blit, placed by the centre
//   cell <W> <sheet> <frame> <col>,<row> [options] [offset dx,dy] [half]
//                                              a blit at a board cell under
//                                              its layout's depth ("half" adds
//                                              half a cell; "scaled" uses the
//                                              layout's draw scale)
//   fill <x>,<y>,<w>,<h> <r>,<g>,<b>,<a>       a translucent rectangle
//   outline <x>,<y>,<w>,<h> <r>,<g>,<b> <width>
//   text <x>,<y> <size> <r>,<g>,<b> <align> "text"   (y: bottom of the text)
//   number <sheet> <zeroFrame> <value> <x>,<y> <align> [zeros n]
// Options: tint r,g,b  alpha a  scale s (about the frame's middle)
//          corner s (from the top-left corner)  rotate deg (about the pivot)
//          depth d  flipy
#pragma once

#include <string>

namespace sheets {

// Writes "<outDir>/<screen>.png" for each screen of the script.
bool RenderMockups(const std::string& scriptPath, const std::string& sheetDir,
                   const std::string& outDir, std::string* error);

}  // namespace sheets
