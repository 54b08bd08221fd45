// Source of the colour program: greyscale, greyscale at its own opacity and
// added colour, chosen by the uniform colorType; texels whose r, g and b are
// all 0 pass unchanged in every mode.
#pragma once

extern const char* const kColorProgramVertex;
extern const char* const kColorProgramFragment;
