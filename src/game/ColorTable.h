// The 18 line colours: a line with id L is drawn in entry L - 1, an endpoint
// with code 100 x k in entry k.
#pragma once

constexpr int LINE_COLORS = 18;

extern const int g_ColorTable[LINE_COLORS][3];

// Entry k as red, green, blue, or null when k names no entry (a file's
// endpoint code beyond the table draws nothing).
inline const int* LineColor(int k) { return k >= 0 && k < LINE_COLORS ? g_ColorTable[k] : nullptr; }
