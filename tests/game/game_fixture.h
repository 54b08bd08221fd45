// The play screen on the recording back end, over a small content root that
// the fixture writes itself: sheets whose frames are told apart by their
// source rectangles, a palette, and the puzzle and map files of each test.
// With realArt_ set before the suite starts, the same root links the built
// art instead and the game runs headless (golden pictures).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/HostCall.h"
#include "engine/Recording.h"
#include "game/Game.h"
#include "support/Draws.h"

// Palette indexes of the fixture palette.
constexpr int kKeyIndex = 1;     // FE 00 FF, a background pixel
constexpr int kBorderIdx = 2;    // the pictures' border colour
constexpr int kColourBase = 10;  // 10 + k is the picture colour of solution colour k

// A board in text: 'A'..'Q' an endpoint of colour 1..17, 'a'..'q' a plain
// cell of that colour, '.' a cell of code 0. picture, when given, overrides
// the cell colours: '-' background, '#' border, anything else the default.
struct BoardSpec {
    std::vector<std::string> rows;
    std::vector<std::string> picture;
};

// A main stage: a grid of sub-stage numbers, blocks of block x block pixels.
struct MapSpec {
    int block = 5;
    std::vector<std::vector<int>> grid;
    std::string title = "Fixture";
    int borderColumns = 0;  // 1: the left picture column is border colour
};

// One recorded draw of a sheet frame.
using FrameDraw = SheetDraw;

// Records the host calls the game makes.
struct GameHost : public engine::HostBackend {
    bool HasMethod(const char*, const char*, const char*) override { return true; }
    bool CallStatic(const char*, const char* method, const char*, const engine::HostArg* args, int argc,
                    int* result) override;
    std::vector<std::string> calls;  // "SetAdMob 2", "PlayUnityAd"
};

// The content root of the fixture and the files in it.
std::string FixtureRoot();
void WriteAsset(const std::string& name, const std::vector<unsigned char>& bytes);
void WritePuzzle(int list, int main, int sub, const BoardSpec& board);
void WriteMap(int list, int main, const MapSpec& map);
// A picture of soft colour bands (a stage preview stand-in).
void WritePng(const std::string& name, int width, int height);
void WritePreview(int list, int main, int width, int height);

class GameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Opens a sub-stage as the title would: the frame switch builds the play screen.
    CGame* Open(int list, int main, int sub);
    // Board5x5 as easy 1:1, on a one-block map, opened.
    CGame* OpenBoard5x5();
    CGame* game() const { return static_cast<CGame*>(g_Proc); }
    void Frame();
    void Frames(int n);

    // Touches at the centre of a board cell of the current layout, straight to the process.
    int CellX(int col) const;
    int CellY(int row) const;
    void Down(int col, int row, int id = 0);
    void Move(int col, int row, int id = 0);
    void Up(int col, int row, int id = 0);
    // Draws a line through the cells given, in straight runs, then releases.
    void Stroke(const std::vector<std::pair<int, int>>& corners, int id = 0);
    // Draws the first count lines of Board5x5's designed solution.
    void PlayBoard5x5(int count);
    // Presses a button of the fixture art (its frame's rectangle) and lets the click arrive
    // without ending a frame: a requested screen change stays in NextState.
    void Click(int buttonId);
    // Runs frames until the clear animation has handed over to the result screen.
    void PlayOutClear();

    // The line ids of row y, as text: '.' empty, else 'A' + id - 2.
    std::string LineRow(int y) const;
    // Draws of one sheet in the last finished frame.
    std::vector<FrameDraw> Drawn(const char* sheet) const;

    static std::unique_ptr<engine::Backend> backend_;
    // Headless with the built art instead of the recording back end with drawn-up sheets.
    static bool realArt_;
    GameHost host_;
};

// Boards used by several tests.
BoardSpec Board5x5();  // 4 pairs, par 21: three straight rows and a snake
