// Fixture sheets: frame tables written by the sheet tool's own writer, so a
// fixture's table has exactly the layout the shipped sheets have.
#pragma once

#include <string>
#include <vector>

#include "AniFormat.h"

// Writes `frames` as the frame table at path (a test failure when it cannot).
void WriteFrameTable(const std::string& path, const std::vector<sheets::AniFrame>& frames);
