// Compiled by the art tests with a frame name given on the command line: the
// game's way of naming a frame compiles only for names the catalogue has.
#include "art/ArtIds.h"

int ProbeFrame() { return PROBE_FRAME; }
