// A board of coloured endpoint pairs, and a solution of it: lines that join
// every pair, one line per colour, covering every cell.
//
// Text form (the solver command's input): a line "W H", then H rows of W
// characters, '.' for an empty cell and a letter or digit per colour, each
// colour exactly twice.
#pragma once

#include <cstdint>
#include <string>

namespace content {

constexpr int kMaxSide = 16;
constexpr int kMaxCells = kMaxSide * kMaxSide;
constexpr int kMaxColours = 62;       // one per letter or digit
constexpr int kMaxBoardColours = 17;  // the line colours the game has

// Whether a line may run alongside itself: pass through two neighbouring
// cells without joining them. The game's boards are made so that their one
// solution never does, but players may draw such lines, so the uniqueness
// proofs count them too.
enum class LineRule { kMayTouch, kNoTouch };

// Directions as bits of a cell's links.
enum : uint8_t { kUp = 1, kRight = 2, kDown = 4, kLeft = 8 };

struct Puzzle {
    int width = 0;
    int height = 0;
    int colours = 0;
    uint8_t endpoint[kMaxCells] = {};   // 0 plain, else the colour 1..colours
    char symbol[kMaxColours + 1] = {};  // text character of each colour

    int Cells() const { return width * height; }
};

struct Solution {
    uint8_t colour[kMaxCells] = {};  // 1..colours, 0 uncovered
    uint8_t links[kMaxCells] = {};   // kUp | kRight | kDown | kLeft

    bool SameAs(const Solution& other, int cells) const;
};

// Parses the text form; false with *error set on a fault (size, characters,
// a colour that does not occur exactly twice).
bool ParseBoardText(const std::string& text, Puzzle* out, std::string* error);
std::string FormatBoardText(const Puzzle& puzzle);
// The solution as rows of colour characters.
std::string FormatSolutionText(const Puzzle& puzzle, const Solution& solution);

// Checks that the solution joins every pair along one simple path of its
// colour, covers every cell, and that links agree between neighbours.
bool IsValidSolution(const Puzzle& puzzle, const Solution& solution, std::string* why);

// True when some line passes two neighbouring cells without joining them.
bool TouchesItself(const Puzzle& puzzle, const Solution& solution);

}  // namespace content
