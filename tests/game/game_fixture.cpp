/*
 * Runs the game without a window or shipped boards: it writes a small content tree into a
 * temporary directory, starts the application on a test backend and then plays by board cell
 * instead of by pixel. The start happens once per process and is shared by all suites, while the
 * world, the saved game and the host are renewed for each test. A test writes its puzzle and map,
 * calls Open, sends strokes straight to the game's touch handlers and advances time with Frame.
 * What was drawn is read back from the last frame, and calls to the host from the list kept by
 * GameHost. The made-up sheets and the click positions share one layout, so the two button tables
 * have to change together.
 */
#include "game_fixture.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/AppDelegate.h"
#include "app/ProcessFactory.h"
#include "app/World.h"
#include "data/AchieveTable.h"
#include "data/Progress.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "game/BoardLayout.h"
#include "graphics/Graphics.h"
#include "platform/JniCtrl.h"
#include "support/Sheets.h"
#include "ui/UICtrl.h"

// The Director is given a bare pointer to this backend, so it is kept static and outlives the
// single tests.
std::unique_ptr<engine::Backend> GameTest::backend_;
// Read in SetUpTestSuite, so it has to be set before the first suite starts; later changes do not
// rebuild the content.
bool GameTest::realArt_ = false;

namespace {

AppDelegate g_app;

// The highest frame the button table uses is 66, and 70 frames at 32 to a row need three rows,
// which is the height WriteSheet gives the picture.
constexpr int kFrames = 70;
constexpr int kFrameSide = 40;
constexpr int kGridStep = 64;  // frame i at ((i % 32) * 64, (i / 32) * 64) of its sheet

// Buttons: the frame is placed so that its rectangle has this top-left corner
// when the button sits at its anchor; every other frame is centred.
struct ButtonArt {
    const char* sheet;
    int frame;
    int anchorX, anchorY;
    int left, top;
};
// The spots lie 80 apart with frames 40 wide, so neighbours in a row do not overlap. The number in
// each remark is the button id that kSpots lists with the same left and top.
const ButtonArt kButtons[] = {
    {"weftline_01", 0, 320, 569, 20, 20},      // 16 pause
    {"weftline_01", 1, 320, 569, 100, 20},     // 19 stage list
    {"weftline_02", 1, 320, 569, 180, 20},     // 17 hint
    {"weftline_02", 0, 320, 569, 260, 20},     // 18 reset
    {"weftline_02", 4, 350, 569, 20, 1000},    // 24 result: stage list
    {"weftline_01", 59, 256, 604, 100, 1000},  // 25 show picture
    {"weftline_02", 7, 440, 569, 180, 1000},   // 26 retry
    {"weftline_01", 58, 576, 603, 260, 1000},  // 27 next
    {"weftline_01", 60, 256, 604, 340, 1000},  // 28 close picture
    {"weftline_02", 16, 320, 569, 20, 1060},   // 20 pause: stage list
    {"weftline_02", 18, 320, 569, 100, 1060},  // 21 pause: restart
    {"weftline_02", 17, 320, 569, 180, 1060},  // 23 pause: resume
    {"weftline_01", 66, 320, 569, 260, 1060},  // 42 shop: close
    {"weftline_04", 23, 320, 569, 340, 1060},  // 43 shop: ad
};

struct ButtonSpot {
    int id;
    int left, top;
};
// Click looks up its position here. These corners hold for the generated sheets, whose centres
// WriteSheet derives from kButtons.
const ButtonSpot kSpots[] = {{16, 20, 20},    {19, 100, 20},   {17, 180, 20},   {18, 260, 20},   {24, 20, 1000},
                             {25, 100, 1000}, {26, 180, 1000}, {27, 260, 1000}, {28, 340, 1000}, {20, 20, 1060},
                             {21, 100, 1060}, {23, 180, 1060}, {42, 260, 1060}, {43, 340, 1060}};

// Low byte first, and a negative value keeps its two's complement bits: 1700 is written as A4 06,
// -1 as FF FF.
void Put16(std::vector<unsigned char>* out, int v) {
    const unsigned u = static_cast<unsigned>(v) & 0xFFFF;
    out->push_back(static_cast<unsigned char>(u & 0xFF));
    out->push_back(static_cast<unsigned char>(u >> 8));
}

void Put32(std::vector<unsigned char>* out, int v) {
    // Shifting the unsigned value keeps negative numbers well defined; 99 becomes 63 00 00 00.
    for (int i = 0; i < 4; ++i)
        out->push_back(static_cast<unsigned char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
}

void MakeDirs(const std::string& path) {
    // The search starts at 1 to skip the leading slash, and each longer prefix is created in turn,
    // since mkdir makes one level at a time. Results are ignored because most levels usually exist
    // already.
    for (size_t at = 1; (at = path.find('/', at)) != std::string::npos; ++at) mkdir(path.substr(0, at).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

void WriteSheet(const std::string& name) {
    std::vector<sheets::AniFrame> frames(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        sheets::AniFrame& f = frames[i];
        f.srcX = (i % 32) * kGridStep;
        f.srcY = (i / 32) * kGridStep;
        f.width = f.height = kFrameSide;
        f.centerX = f.centerY = kFrameSide / 2;
        for (const ButtonArt& b : kButtons)
            if (name == b.sheet && i == b.frame) {
                // The centre is the offset from the frame's corner to the point it is drawn at.
                // For the pause button it is 320 - 20 = 300 and 569 - 20 = 549, so drawing at
                // (320, 569) puts the corner at (20, 20).
                f.centerX = b.anchorX - b.left;
                f.centerY = b.anchorY - b.top;
            }
    }
    MakeDirs(FixtureRoot());
    WriteFrameTable(FixtureRoot() + "/" + name + ".ani", frames);
    WritePng(name + ".png", 32 * kGridStep, 3 * kGridStep);
}

// Palette index of a board cell.
int CellIndex(const BoardSpec& b, int x, int y, int code) {
    // A board without a picture, or with too few picture rows, counts as blank there. Columns are
    // not checked, so a row that is given must be as wide as the board.
    const char p = y < static_cast<int>(b.picture.size()) ? b.picture[y][x] : ' ';
    if (p == '-') return kKeyIndex;
    if (p == '#') return kBorderIdx;
    // Endpoints and plain cells of one colour share an index: 'C' has code 300 and 'c' has code 3,
    // and both give kColourBase + 3.
    const int colour = code >= 100 ? code / 100 : code;
    return kColourBase + colour;
}

}  // namespace

// Stands in for the Java side: each call becomes a line of text with the method name and its
// integer arguments, such as "name 3". Arguments of other kinds are left out, and a caller that
// wants a result gets 0.
bool GameHost::CallStatic(const char*, const char* method, const char*, const engine::HostArg* args, int argc,
                          int* result) {
    std::string call = method;
    for (int i = 0; i < argc; ++i)
        if (args[i].kind == engine::HostArg::kInt) call += " " + std::to_string(args[i].i);
    calls.push_back(call);
    if (result) *result = 0;
    return true;
}

std::string FixtureRoot() {
    // The process id keeps test programs running at the same time out of each other's files.
    static const std::string root = ::testing::TempDir() + "/loomtrail-game-" + std::to_string(getpid());
    return root;
}

void WriteAsset(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = FixtureRoot() + "/" + name;
    MakeDirs(path.substr(0, path.find_last_of('/')));
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failed assertion leaves just this function; the caller carries on with the test marked as
    // failed.
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

namespace {
// Indexed by the list number, the same value Open stores in g_GameType, so 0 to 3 are the valid
// lists.
const char* const kListDirs[] = {"easy", "normal", "hard", "mania"};
}

// The file holds the width and height, 40 zero bytes, one palette index per cell and then one
// 16-bit code per cell, row by row. A 5 by 5 board takes 4 + 40 + 25 + 50 = 119 bytes.
void WritePuzzle(int list, int main, int sub, const BoardSpec& board) {
    const int h = static_cast<int>(board.rows.size());
    // The first row sets the width for the whole board; the rows must be equally long or the index
    // x + w * y picks the wrong cell.
    const int w = h ? static_cast<int>(board.rows[0].size()) : 0;
    std::vector<int> codes;
    for (const std::string& row : board.rows)
        for (char ch : row) {
            // An endpoint is its colour times 100, from 100 for 'A' to 1700 for 'Q', while a plain
            // cell is the bare colour number.
            if (ch >= 'A' && ch <= 'Q') codes.push_back((ch - 'A' + 1) * 100);
            else if (ch >= 'a' && ch <= 'q') codes.push_back(ch - 'a' + 1);
            else codes.push_back(0);
        }
    std::vector<unsigned char> bytes;
    Put16(&bytes, w);
    Put16(&bytes, h);
    bytes.resize(bytes.size() + 40, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bytes.push_back(static_cast<unsigned char>(CellIndex(board, x, y, codes[x + w * y])));
    for (int c : codes) Put16(&bytes, c);
    WriteAsset("data/" + std::string(kListDirs[list]) + "/" + std::to_string(main) + "_" + std::to_string(sub) + ".plz",
               bytes);
}

// The picture has one pixel per cell of each stage: a grid of two stages side by side with block 5
// gives 10 by 5 pixels. The grid's rows must be equally long, as the first one sets the width.
void WriteMap(int list, int main, const MapSpec& map) {
    const int gh = static_cast<int>(map.grid.size());
    const int gw = gh ? static_cast<int>(map.grid[0].size()) : 0;
    std::vector<unsigned char> bytes(40, 0);
    // The title field is exactly 40 bytes: a shorter title is padded with zeros, a longer one is
    // cut.
    std::memcpy(bytes.data(), map.title.c_str(), std::min<size_t>(map.title.size(), 40));
    Put32(&bytes, map.block);
    Put32(&bytes, 99);  // replaced by the count on load
    Put16(&bytes, gw);
    Put16(&bytes, gh);
    for (const auto& row : map.grid)
        for (int s : row) Put16(&bytes, s);
    const int pw = gw * map.block, ph = gh * map.block;
    Put16(&bytes, pw);
    Put16(&bytes, ph);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const bool border = x < map.borderColumns;
            // Four colours run in diagonal bands, so two neighbouring pixels inside the picture
            // differ.
            bytes.push_back(static_cast<unsigned char>(border ? kBorderIdx : kColourBase + 1 + (x + y) % 4));
        }
    WriteAsset("data/" + std::string(kListDirs[list]) + "/" + std::to_string(main) + ".wrd", bytes);
}

void WritePng(const std::string& name, int width, int height) {
    const std::string path = FixtureRoot() + "/" + name;
    MakeDirs(path.substr(0, path.find_last_of('/')));
    // Filling with 255 makes the picture opaque, as the loop below sets only red, green and blue.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // The scaled terms stay below their moduli, so the colours change smoothly without a
            // jump: red runs from 120 to at most 216, green from 90 to at most 220, blue from 200
            // down to no less than 148.
            p[0] = static_cast<unsigned char>(120 + (x * 97 / (width + 1)) % 120);
            p[1] = static_cast<unsigned char>(90 + (y * 131 / (height + 1)) % 150);
            p[2] = static_cast<unsigned char>(200 - ((x + y) * 53 / (width + height)) % 120);
        }
    ASSERT_TRUE(engine::EncodePngFile(path, pixels.data(), width, height)) << path;
}

void WritePreview(int list, int main, int width, int height) {
    WritePng("preview/" + std::string(kListDirs[list]) + "/" + std::to_string(main) + ".png", width, height);
}

namespace {

// Everything the built content root holds but its boards and pictures.
void LinkBuiltArt() {
    DIR* dir = opendir(LOOMTRAIL_TEST_ASSETS);
    ASSERT_NE(dir, nullptr) << LOOMTRAIL_TEST_ASSETS;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        // These two stay real directories under the fixture root. Through a link, the boards and
        // previews the tests write would land in the built content.
        if (name == "." || name == ".." || name == "data" || name == "preview") continue;
        symlink((std::string(LOOMTRAIL_TEST_ASSETS) + "/" + name).c_str(), (FixtureRoot() + "/" + name).c_str());
    }
    closedir(dir);
}

}  // namespace

void GameTest::SetUpTestSuite() {
    // The test framework calls this for each suite derived from GameTest, but the application and
    // its shared sheets are set up once.
    if (backend_) return;
    // This also creates the root itself, which the links to the built art need.
    MakeDirs(FixtureRoot() + "/rw");
    if (realArt_) {
        LinkBuiltArt();
    } else {
        static const char* const kSheets[] = {"bg01",        "bg02",        "weftline_01", "weftline_02", "weftline_03",
                                              "weftline_04", "weftline_05", "weftline_06", "hint",        "hintbg"};
        for (const char* s : kSheets) WriteSheet(s);
        for (int w = 5; w <= 12; ++w) WriteSheet("board_" + std::to_string(w));
        WriteSheet("loading");
        WritePng("born.png", 8, 8);
        WritePng("logo.png", 8, 8);
    }
    // 256 entries of red, green and blue. The key colour, the border and the 21 board colours get
    // different values, so a colour in a draw can be told from the others.
    std::vector<unsigned char> palette(768, 0);
    palette[kKeyIndex * 3] = 0xFE;
    palette[kKeyIndex * 3 + 2] = 0xFF;
    palette[kBorderIdx * 3] = palette[kBorderIdx * 3 + 1] = palette[kBorderIdx * 3 + 2] = 30;
    for (int k = 0; k <= 20; ++k) {
        palette[(kColourBase + k) * 3] = static_cast<unsigned char>(10 + k * 11);
        palette[(kColourBase + k) * 3 + 1] = static_cast<unsigned char>(200 - k * 7);
        palette[(kColourBase + k) * 3 + 2] = static_cast<unsigned char>(40 + k * 9);
    }
    WriteAsset("data/color.inf", palette);

    backend_ = realArt_ ? engine::CreateHeadlessBackend() : engine::CreateRecordingBackend();
    std::string error;
    ASSERT_TRUE(backend_->Init(&error)) << error;
    engine::Director::Get()->SetBackend(backend_.get());
    engine::FileUtils::Get()->SetAssetRoot(FixtureRoot());
    ASSERT_TRUE(engine::FileUtils::Get()->SetWritablePath(FixtureRoot() + "/rw/"));
    SetProcessFactory(nullptr);
    engine::Application::SetDelegate(&g_app);
    // The backend, the asset root, the writable path and the palette file have to be in place by
    // now, because the launch and the first scene after it load from them.
    g_app.ApplicationDidFinishLaunching();
    // The logo's first frame loads the shared sheets, sounds and the palette.
    engine::Director::Get()->DrawScene();
}

void GameTest::SetUp() {
    // Each test has its own host, so the calls recorded by one do not show up in the next.
    engine::HostCall::SetBackend(&host_);
    ResetWorld();
    // Without this, progress saved by an earlier test could be loaded into this one.
    std::remove((FixtureRoot() + "/rw/gamedata").c_str());
    // A fixed seed gives each test the same sequence from rand, whatever ran before it.
    std::srand(1);
}

// The host is a member of the fixture and goes away with it, so the engine must let go of the
// pointer first.
void GameTest::TearDown() { engine::HostCall::SetBackend(nullptr); }

// The board file must be written before this call. SetProcess only asks for the screen change, and
// it takes a frame to carry it out, hence the check of g_ProcState after Frame.
CGame* GameTest::Open(int list, int main, int sub) {
    g_GameType = list;
    g_MainStageSlot = main;
    g_SubStageSlot = sub;
    SetProcess(PROC_GAME);
    Frame();
    EXPECT_EQ(g_ProcState, PROC_GAME);
    // Calls made while the screen was opening are dropped, so a test sees just those it causes
    // itself.
    host_.calls.clear();
    return game();
}

CGame* GameTest::OpenBoard5x5() {
    WritePuzzle(0, 1, 1, Board5x5());
    // Stage 1 sits on the left and stage 2 on the right, but only the puzzle of stage 1 is written
    // here.
    WriteMap(0, 1, MapSpec{5, {{1, 2}}});
    return Open(0, 1, 1);
}

void GameTest::Frame() { engine::Director::Get()->DrawScene(); }

void GameTest::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

int GameTest::CellX(int col) const {
    // The middle of the cell, taken from the current view so that it fits any board size. With
    // touchX 40 and touchCell 100, column 2 gives 40 + 200 + 50 = 290.
    return game()->view.touchX + col * game()->view.touchCell + game()->view.touchCell / 2;
}
int GameTest::CellY(int row) const {
    return game()->view.touchY + row * game()->view.touchCell + game()->view.touchCell / 2;
}
// Down, Move and Up call the game directly and let no frame pass, so a whole stroke can fall
// between two frames. A game must be open.
void GameTest::Down(int col, int row, int id) { game()->TouchIn(CellX(col), CellY(row), id); }
void GameTest::Move(int col, int row, int id) { game()->TouchMove(CellX(col), CellY(row), id); }
void GameTest::Up(int col, int row, int id) { game()->TouchOut(CellX(col), CellY(row), id); }

// Needs at least one corner. Consecutive corners should share a row or a column, because a drag
// off the head's row and column is ignored by the board.
void GameTest::Stroke(const std::vector<std::pair<int, int>>& corners, int id) {
    Down(corners[0].first, corners[0].second, id);
    for (size_t i = 1; i < corners.size(); ++i) Move(corners[i].first, corners[i].second, id);
    Up(corners.back().first, corners.back().second, id);
}

// Draws the first count lines of the solution, from 0 to 4. All four cost 4 + 4 + 4 + 9 = 21
// moves, which is par for this board.
void GameTest::PlayBoard5x5(int count) {
    const std::vector<std::vector<std::pair<int, int>>> lines = {
        {{0, 0}, {4, 0}}, {{0, 1}, {4, 1}}, {{0, 2}, {4, 2}}, {{0, 3}, {4, 3}, {4, 4}, {0, 4}}};
    for (int i = 0; i < count; ++i) Stroke(lines[i]);
}

void GameTest::Click(int buttonId) {
    for (const ButtonSpot& s : kSpots)
        if (s.id == buttonId) {
            // Adding 20 reaches the middle of the 40-pixel frame.
            g_Proc->TouchIn(s.left + 20, s.top + 20, 5);
            g_Proc->TouchOut(s.left + 20, s.top + 20, 5);
            // The button grows back, then clicks; no frame ends, so a screen change stays pending.
            for (int i = 0; i < 4; ++i) game()->ui->Process();
            return;
        }
    ADD_FAILURE() << "no fixture spot for button " << buttonId;
}

void GameTest::PlayOutClear() {
    // The limit keeps a clear that never ends from hanging the run; the assertion then reports it.
    for (int i = 0; i < 2000 && game() && game()->phase == GAME_CLEARING; ++i) Frame();
    ASSERT_EQ(game()->phase, GAME_RESULT);
}

std::string GameTest::LineRow(int y) const {
    std::string out;
    for (int x = 0; x < game()->board.width; ++x) {
        const int id = game()->board.Cell(x, y).lineId;
        // Line id 2 is colour 1 and prints as 'A', id 3 as 'B'; 0 and 1 print as a dot.
        out += id > 1 ? static_cast<char>('A' + id - 2) : '.';
    }
    return out;
}

std::vector<FrameDraw> GameTest::Drawn(const char* sheet) const {
    std::vector<FrameDraw> out;
    // Draws are recorded under the texture's file name, so callers pass the sheet name without its
    // extension.
    const std::string label = std::string(sheet) + ".png";
    for (const FrameDraw& d : SheetDraws(engine::RecordingRenderer::Current()->LastFrame()))
        if (d.texture == label) out.push_back(d);
    return out;
}

// Four pairs on 25 cells, so par is 25 - 4 = 21. The two ends of D are neighbours, and its
// designed line runs around both bottom rows to fill them.
BoardSpec Board5x5() { return BoardSpec{{"AaaaA", "BbbbB", "CcccC", "Ddddd", "Ddddd"}, {}}; }
