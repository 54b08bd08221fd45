// Where a board of each width is touched and drawn. Size class = width - 5.
//
// Touches map to cells in the touch layout. The board is drawn larger in the
// draw layout and pushed back by depthOffset, which shrinks it around the
// screen centre onto the touch layout. Shared with the touch-script tool.
#pragma once

struct BoardLayout {
    int touchX, touchY, touchCell;
    int drawX, drawY, drawW, drawH;
    float drawScale;
    int depthOffset;
};

constexpr int BOARD_SIZE_CLASSES = 8;
constexpr int BOARD_MIN_WIDTH = 5;

inline constexpr BoardLayout g_BoardLayout[BOARD_SIZE_CLASSES] = {
    {8, 278, 126, 8, 278, 126, 126, 1.0f, 0},      {8, 278, 105, -50, 226, 124, 124, 0.98f, 170},
    {8, 278, 89, -114, 165, 125, 125, 0.98f, 370}, {8, 278, 78, -180, 102, 126, 126, 0.995f, 580},
    {6, 274, 70, -220, 60, 120, 120, 0.948f, 700}, {5, 274, 63, -280, 7, 120, 120, 0.95f, 900},
    {1, 274, 58, -296, -2, 112, 112, 0.88f, 920},  {1, 273, 53, -322, -28, 106, 106, 0.82f, 985},
};

// The layout of a size class, or null outside 0..7.
inline const BoardLayout* BoardLayoutOf(int sizeClass) {
    return sizeClass >= 0 && sizeClass < BOARD_SIZE_CLASSES ? &g_BoardLayout[sizeClass] : nullptr;
}
