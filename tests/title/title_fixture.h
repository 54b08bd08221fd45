// The title on the game's real frame over the recording back end, with a
// content root written in code: sheets whose button frames sit at known
// places, a palette, map files and previews for all four lists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HostCall.h"
#include "engine/Recording.h"
#include "frame/Process.h"
#include "support/Draws.h"
#include "support/QuietProcess.h"
#include "title/Title.h"

// Where a button's frame puts it on the screen (its touch rectangle).
struct ButtonRect {
    int left, top, width, height;
    int CenterX() const { return left + width / 2; }
    int CenterY() const { return top + height / 2; }
};
ButtonRect RectOf(int id);

// A map file's content.
struct MapSpec {
    std::string title;
    int blockSize = 0;
    int gridWidth = 0, gridHeight = 0;
    std::vector<int> grid;
    int width = 0, height = 0;
    std::vector<int> picture;
};
// A w x h picture of colour 5 cut into blocks of side t, numbered 1.. row by row.
MapSpec PlainMap(int w, int h, int t, const std::string& title);

// Palette indexes of the test palette.
constexpr int kKeyColor = 0;  // (254, 0, 255), never drawn
constexpr int kEmpty = 2;     // (220, 220, 220), the empty colour
constexpr int kBlue = 5;      // (30, 60, 90): grey 60
constexpr int kRed = 6;       // (200, 40, 20): grey 86

// The host's side of the calls the title makes, with their arguments
// ("SetAdMob 1", "OpenSite <link>"); the per-frame sign-in poll is left out.
struct TitleHost : public engine::HostBackend {
    bool HasMethod(const char*, const char*, const char*) override { return true; }
    bool CallStatic(const char*, const char* method, const char*, const engine::HostArg* args, int argc,
                    int* result) override;
    std::vector<std::string> calls;
};

// Stands in for the play screen: the title's successor is not under test.
struct PlayStub : public QuietProcess {
    int BackKey() override { return 1; }
};

class TitleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Makes the title current through the frame's own switch (constructor, Init).
    void StartTitle();
    CTitle* T() const { return dynamic_cast<CTitle*>(g_Proc); }
    void Frame();
    void Frames(int n);
    // Touches as the platform gives them (the frame turns y around).
    void Down(int x, int y);
    void Move(int x, int y);
    void Up(int x, int y);
    void Tap(int x, int y);
    // Taps button id and runs the frame that delivers its click.
    void Click(int id);
    // Opens main stage b's detail view by tapping its tile (the list at rest).
    void TapTile(int b);

    // Replaces one map file of a list for this test only.
    void WriteMap(int list, int n, const MapSpec& spec);
    // Sets every sub-stage status of main stage n (1-based) of a list.
    static void SetStatuses(int list, int n, const std::vector<int>& statuses);

    // Draws recorded in the last finished frame.
    static const std::vector<engine::DrawRecord>& Draws();
    // Records of one loose picture ("preview/easy/3.png") or text ("label:Easy 3").
    static std::vector<engine::DrawRecord> Named(const std::vector<engine::DrawRecord>& draws,
                                                 const std::string& label);

    // A record's top-left corner, rounded to whole design units.
    static int Left(const engine::DrawRecord& d);
    static int Top(const engine::DrawRecord& d);

    TitleHost host_;

private:
    struct Written {
        int list, n;
    };
    std::vector<Written> written_;
};
