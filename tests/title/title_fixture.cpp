/*
 * Builds a small game install on disk and drives the title through the real frame loop, so tests
 * can touch the screen and read back what was drawn. The first suite to run writes the sheets,
 * palette, maps and previews, launches the application over a recording back end and loads the
 * sheets; later suites in the same process reuse all of it. Each test gets a reset world and its
 * own host, and can then start the title by a process switch. The button table serves both sides:
 * it shapes the sheet frames and tells the taps where to land.
 */
#include "title_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "app/AppDelegate.h"
#include "app/ProcessFactory.h"
#include "app/World.h"
#include "data/Progress.h"
#include "data/PuzzleData.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "graphics/Graphics.h"
#include "platform/JniCtrl.h"
#include "support/Sheets.h"
#include "ui/UICtrl.h"

namespace {

const char* const kLists[4] = {"easy", "normal", "hard", "mania"};
const int kCounts[4] = {71, 64, 64, 64};

struct Sheet {
    int slot;
    const char* name;
    int frames;
};
// The count has to reach past the highest frame used: frame 66 of slot 6 exists because 67 are
// written.
const Sheet kSheets[] = {
    {0, "loading", 1},      {3, "bg01", 1},         {4, "bg02", 1},         {6, "weftline_01", 67},
    {7, "weftline_02", 20}, {8, "weftline_03", 19}, {9, "weftline_04", 34}, {10, "weftline_05", 2},
    {11, "weftline_06", 2}, {12, "hint", 1},        {13, "hintbg", 1},
};

struct ButtonFrame {
    int id, sheet, frame;
    int createX, createY;  // where the title creates the button
    ButtonRect rect;       // where its frame puts it
};
// The creation point must match the one the title uses, or the frame lands off its rect and taps
// miss. Button 12 has two frames with one rect, so a change of frame does not move it.
const ButtonFrame kButtons[] = {
    {7, 6, 53, 320, 569, {20, 60, 100, 100}},    {8, 6, 54, 320, 569, {200, 990, 100, 30}},
    {9, 6, 55, 320, 569, {520, 60, 100, 100}},   {11, 7, 4, 350, 569, {560, 200, 60, 60}},
    {12, 6, 59, 256, 604, {30, 920, 100, 60}},   {12, 6, 60, 256, 604, {30, 920, 100, 60}},
    {14, 7, 7, 440, 569, {400, 920, 150, 60}},   {13, 6, 58, 576, 603, {400, 920, 150, 60}},
    {34, 7, 12, 320, 569, {100, 600, 200, 80}},  {35, 7, 14, 320, 569, {340, 600, 200, 80}},
    {36, 7, 13, 320, 569, {220, 720, 200, 80}},  {39, 6, 66, 320, 569, {540, 150, 80, 80}},
    {43, 9, 23, 320, 569, {220, 500, 200, 100}},
};

// Lowest byte first: 99 in 4 bytes gives 63 00 00 00 in hex.
void PutLE(std::string* out, int v, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A frame's box and centre; each frame has a column of its own in the sheet.
struct FrameGeom {
    int width, height, centerX, centerY;
};
// A button's centre is its creation point minus the rect's corner, so drawing it there fills the
// rect. Button 7 gets centre (300, 509): 320 - 300 = 20 and 569 - 509 = 60.
FrameGeom GeomOf(int slot, int frame) {
    for (const ButtonFrame& b : kButtons)
        if (b.sheet == slot && b.frame == frame)
            return {b.rect.width, b.rect.height, b.createX - b.rect.left, b.createY - b.rect.top};
    if (slot == 9 && frame == 15) return {118, 118, 0, 0};  // the picture cell
    // Tile backgrounds and frames are anchored at their top-left corner.
    if (slot == 10 || slot == 11) return frame == 0 ? FrameGeom{306, 348, 0, 0} : FrameGeom{197, 236, 0, 0};
    if (slot == 6 && frame >= 31 && frame <= 40) return {20, 30, 10, 15};  // digits
    // Any other frame is drawn about its middle, which is why tests expect corners 4 less than the
    // drawing point.
    return {8, 8, 4, 4};
}

void WriteSheet(const std::string& dir, const Sheet& s) {
    std::vector<sheets::AniFrame> frames;
    for (int f = 0; f < s.frames; ++f) {
        const FrameGeom g = GeomOf(s.slot, f);
        // Columns start 8 apart, so larger boxes overlap, which does not matter while every pixel
        // is the same white. The widest reach is 58 * 8 + 150 = 614, within the 1024 of the sheet.
        frames.push_back(sheets::AniFrame{f * 8, 0, g.width, g.height, g.centerX, g.centerY});
    }
    WriteFrameTable(dir + "/" + s.name + ".ani", frames);
    const std::vector<unsigned char> rgba(1024 * 400 * 4, 255);
    ASSERT_TRUE(engine::EncodePngFile(dir + "/" + s.name + ".png", rgba.data(), 1024, 400));
}

// Fields follow each other without gaps: a 10 x 10 map with 2 x 2 cells takes 40 + 4 + 4 + 2 + 2 +
// 8 + 2 + 2 + 100 = 164 bytes.
std::string MapBytes(const MapSpec& m) {
    std::string out = m.title;
    // Pads a short title with zero bytes and cuts a long one, so the numbers start at byte 40
    // either way.
    out.resize(40, '\0');
    PutLE(&out, m.blockSize, 4);
    PutLE(&out, 99, 4);  // the stored count, which the loader replaces
    PutLE(&out, m.gridWidth, 2);
    PutLE(&out, m.gridHeight, 2);
    for (int v : m.grid) PutLE(&out, v, 2);
    PutLE(&out, m.width, 2);
    PutLE(&out, m.height, 2);
    for (int v : m.picture) out.push_back(static_cast<char>(v));
    return out;
}

std::string g_root;

std::string MapPath(int list, int n) { return g_root + "/data/" + kLists[list] + "/" + std::to_string(n) + ".wrd"; }

MapSpec DefaultMap(int list, int n) { return PlainMap(10, 10, 5, std::string(kLists[list]) + " " + std::to_string(n)); }

void WriteMapFile(int list, int n, const MapSpec& spec) {
    std::ofstream(MapPath(list, n), std::ios::binary) << MapBytes(spec);
}

IProcess* MakeProcess(int state) {
    if (state == PROC_TITLE) return new CTitle();
    if (state == PROC_GAME) return new PlayStub();
    return nullptr;
}

AppDelegate g_app;

}  // namespace

ButtonRect RectOf(int id) {
    for (const ButtonFrame& b : kButtons)
        if (b.id == id) return b.rect;
    if (id == 42) return RectOf(39);  // the shop's close button shares the frame
    // Records a failure without stopping the test; the caller goes on with an all-zero rect.
    ADD_FAILURE() << "no button " << id;
    return {};
}

// Only whole blocks count: 10 x 10 with t = 5 gives cells 1 to 4, so four sub-stages. A t of 0
// gives no cells, but the picture is still filled.
MapSpec PlainMap(int w, int h, int t, const std::string& title) {
    MapSpec m;
    m.title = title;
    m.blockSize = t;
    m.gridWidth = t > 0 ? w / t : 0;
    m.gridHeight = t > 0 ? h / t : 0;
    for (int i = 0; i < m.gridWidth * m.gridHeight; ++i) m.grid.push_back(i + 1);
    m.width = w;
    m.height = h;
    m.picture.assign(static_cast<size_t>(w) * h, kBlue);
    return m;
}

bool TitleHost::CallStatic(const char*, const char* method, const char*, const engine::HostArg* args, int argc,
                           int* result) {
    if (result) *result = 0;
    if (std::strcmp(method, "GetUserNickName") == 0) return true;
    std::string call = method;
    for (int i = 0; i < argc; ++i) {
        if (args[i].kind == engine::HostArg::kInt) call += " " + std::to_string(args[i].i);
        else call += " " + std::string(reinterpret_cast<const char*>(args[i].data), args[i].len);
    }
    calls.push_back(call);
    return true;
}

void TitleTest::SetUpTestSuite() {
    static std::unique_ptr<engine::Backend> backend;
    // googletest calls this for each suite built on the fixture. The static pointer ends the later
    // calls here and keeps the back end alive until the program ends.
    if (backend) return;
    backend = engine::CreateRecordingBackend();
    std::string error;
    ASSERT_TRUE(backend->Init(&error)) << error;
    engine::Director::Get()->SetBackend(backend.get());

    g_root = ::testing::TempDir() + "/title-assets-" + std::to_string(getpid());
    namespace fs = std::filesystem;
    fs::create_directories(g_root + "/fonts");
    for (const Sheet& s : kSheets) WriteSheet(g_root, s);
    const std::vector<unsigned char> white(16 * 16 * 4, 255);
    for (const char* name : {"born", "logo"}) engine::EncodePngFile(g_root + "/" + name + ".png", white.data(), 16, 16);
    fs::copy_file("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", g_root + "/fonts/default.ttf",
                  fs::copy_options::overwrite_existing);

    std::string palette;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) palette.push_back(static_cast<char>(i));
    const unsigned char fixed[][4] = {
        {kKeyColor, 254, 0, 255}, {kEmpty, 220, 220, 220}, {kBlue, 30, 60, 90}, {kRed, 200, 40, 20}};
    // The first number is the palette index: index 5 overwrites bytes 15 to 17 of the grey ramp
    // with 30, 60, 90.
    for (const auto& f : fixed)
        for (int c = 0; c < 3; ++c) palette[f[0] * 3 + c] = static_cast<char>(f[1 + c]);
    fs::create_directories(g_root + "/data");
    std::ofstream(g_root + "/data/color.inf", std::ios::binary) << palette;

    for (int list = 0; list < 4; ++list) {
        fs::create_directories(g_root + "/data/" + kLists[list]);
        fs::create_directories(g_root + "/preview/" + kLists[list]);
        for (int n = 1; n <= kCounts[list]; ++n) {
            WriteMapFile(list, n, DefaultMap(list, n));
            const std::string preview = g_root + "/preview/" + kLists[list] + "/" + std::to_string(n) + ".png";
            engine::EncodePngFile(preview, white.data(), 16, 16);
        }
    }

    engine::FileUtils::Get()->SetPopupNotify(false);
    // The loads below find their files by name under this root, so it is set once the files exist
    // and before the first load.
    engine::FileUtils::Get()->SetAssetRoot(g_root);
    ASSERT_TRUE(
        engine::FileUtils::Get()->SetWritablePath(::testing::TempDir() + "/title-data-" + std::to_string(getpid())));
    engine::Clock::SetVirtual(true);
    engine::Application::SetDelegate(&g_app);
    g_app.ApplicationDidFinishLaunching();
    // What the logo screen loads for everyone after it.
    for (const Sheet& s : kSheets) ASSERT_TRUE(g_Grp->LoadSprite(s.slot, s.name)) << s.name;
    ASSERT_TRUE(LoadPalette());
}

void TitleTest::SetUp() {
    SetProcessFactory(MakeProcess);
    engine::HostCall::SetBackend(&host_);
    delete g_Proc;
    g_Proc = nullptr;
    ResetWorld();
}

void TitleTest::TearDown() {
    // Free runs while the test's host is still attached. A test that has freed and deleted the
    // process itself must leave g_Proc null, or it would be freed twice.
    if (g_Proc) g_Proc->Free();
    delete g_Proc;
    g_Proc = nullptr;
    // host_ dies with the test object, so the engine must not keep its address.
    engine::HostCall::SetBackend(nullptr);
    SetProcessFactory(nullptr);
    // Later tests read the same asset folder, so changed maps get their default content back.
    for (const Written& w : written_) WriteMapFile(w.list, w.n, DefaultMap(w.list, w.n));
}

// Starts from a stub, as if leaving the play screen, and the frame carries out the switch. It
// overwrites g_Proc, so an earlier process has to be deleted first.
void TitleTest::StartTitle() {
    g_Proc = new PlayStub();
    g_ProcState = PROC_GAME;
    SetProcess(PROC_TITLE);
    Frame();
    ASSERT_NE(T(), nullptr);
}

void TitleTest::Frame() { engine::Director::Get()->DrawScene(); }

void TitleTest::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

namespace {
// Callers count y from the top, the engine from the bottom of a screen 1138 high: 308 is sent as
// 830.
void Touch(engine::TouchPhase phase, int x, int y) {
    const std::vector<engine::Touch> t = {engine::Touch{1, static_cast<float>(x), static_cast<float>(1138 - y)}};
    engine::Director::Get()->HandleTouches(phase, t);
}
}  // namespace

void TitleTest::Down(int x, int y) { Touch(engine::TouchPhase::kBegan, x, y); }
void TitleTest::Move(int x, int y) { Touch(engine::TouchPhase::kMoved, x, y); }
void TitleTest::Up(int x, int y) { Touch(engine::TouchPhase::kEnded, x, y); }

void TitleTest::Tap(int x, int y) {
    Down(x, y);
    Up(x, y);
}

void TitleTest::Click(int id) {
    const ButtonRect r = RectOf(id);
    Tap(r.CenterX(), r.CenterY());
    Frame();
}

// Tile coordinates belong to the unscrolled list, so the scroll position is added: a centre at 556
// with the list at -248 is tapped at 308.
void TitleTest::TapTile(int b) {
    const _LISTITEM& t = T()->items[b];
    const int p = static_cast<int>(T()->ui->GetSlingPos(TITLE_SLING, 1));
    Tap((t.left + t.right) / 2, (t.top + t.bottom) / 2 + p);
}

void TitleTest::WriteMap(int list, int n, const MapSpec& spec) {
    WriteMapFile(list, n, spec);
    written_.push_back({list, n});
}

void TitleTest::SetStatuses(int list, int n, const std::vector<int>& statuses) {
    unsigned char* rec = GetClearRecord(list, n);
    ASSERT_NE(rec, nullptr);
    // Byte 0 is not a sub-stage status and is left alone, so the first status goes to byte 1.
    // Statuses past CLEAR_SUBSTAGES are dropped, and sub-stages not given keep their value.
    for (size_t k = 0; k < statuses.size() && k < CLEAR_SUBSTAGES; ++k)
        rec[k + 1] = static_cast<unsigned char>(statuses[k]);
}

const std::vector<engine::DrawRecord>& TitleTest::Draws() { return engine::RecordingRenderer::Current()->LastFrame(); }

// Compares the whole name, so "label:easy 1" does not pick up "label:easy 10", and keeps the
// drawing order.
std::vector<engine::DrawRecord> TitleTest::Named(const std::vector<engine::DrawRecord>& draws,
                                                 const std::string& label) {
    std::vector<engine::DrawRecord> out;
    for (const engine::DrawRecord& d : draws)
        if (d.kind == engine::DrawRecord::kQuad && d.texture == label) out.push_back(d);
    return out;
}

int TitleTest::Left(const engine::DrawRecord& d) { return static_cast<int>(std::lround(d.corners[0].x)); }

int TitleTest::Top(const engine::DrawRecord& d) { return static_cast<int>(std::lround(d.corners[0].y)); }
