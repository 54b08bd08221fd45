/*
 * Supplies the bridge tests with a fake host, a process that logs its messages, and a fixture that
 * runs the app on a recording backend. Calls going out reach BridgeHost, which writes them down as
 * text; events coming in are made by the tests through the native entries, and Frame lets the app
 * act on them. The backend and the launched app are shared by every test of the run, while the
 * host, the world, the save file and the log start afresh each time.
 */
#include "bridge_fixture.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/AppDelegate.h"
#include "app/ProcessFactory.h"
#include "app/World.h"
#include "data/AchieveTable.h"
#include "data/FileManager.h"
#include "data/Progress.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"
#include "ui/PopupCtrl.h"

std::vector<std::string> BridgeProcess::log;

namespace {

// Kept at file scope so that suites derived from BridgeTest in the same program share one launched
// app.
std::unique_ptr<engine::Backend> g_backend;
AppDelegate g_app;

IProcess* MakeProcess(int) { return new BridgeProcess(); }

}  // namespace

bool BridgeHost::HasMethod(const char*, const char* method, const char*) { return !missing.count(method); }

bool BridgeHost::CallStatic(const char*, const char* method, const char*, const engine::HostArg* args, int argc,
                            int* result) {
    // A missing method fails without being recorded, whereas a throwing one is recorded first and
    // fails afterwards.
    if (missing.count(method)) return false;
    std::string call = std::string(method) + "(";
    for (int i = 0; i < argc; ++i) {
        if (args[i].kind == engine::HostArg::kInt) {
            call += (i ? "," : "") + std::to_string(args[i].i);
            continue;
        }
        const std::string text =
            args[i].data ? std::string(reinterpret_cast<const char*>(args[i].data), static_cast<size_t>(args[i].len))
                         : std::string();
        // Later texts of the same call replace earlier ones, so for SaveGoogle the record in the
        // second array is what remains.
        lastText[method] = text;
        // A record (SaveGoogle's second array) is checked through lastText only.
        if (i == 0) call += text;
    }
    calls.push_back(call + ")");
    if (throwing.count(method)) return false;
    int answer = 0;
    if (std::string(method) == "ReadyGoogle") answer = readyGoogle;
    if (std::string(method) == "GetUserNickName") {
        answer = userNickOnce;
        // The answer is handed out once; later calls get 0 until a test sets it again.
        userNickOnce = 0;
    }
    if (result) *result = answer;
    return true;
}

Calls BridgeHost::Seen() const {
    // Leaves out the nickname queries, so tests can compare the whole list without counting them.
    Calls out;
    for (const std::string& c : calls)
        if (c != "GetUserNickName()") out.push_back(c);
    return out;
}

int BridgeHost::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

int BridgeProcess::SendMess(int kind, int a, int b, int c) {
    log.push_back("SendMess " + std::to_string(kind) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                  std::to_string(c));
    return 0;
}

void BridgeTest::SetUpTestSuite() {
    if (g_backend) return;
    g_backend = engine::CreateRecordingBackend();
    std::string error;
    ASSERT_TRUE(g_backend->Init(&error)) << error;
    engine::Director::Get()->SetBackend(g_backend.get());
    engine::FileUtils::Get()->SetAssetRoot(LOOMTRAIL_TEST_ASSETS);
    ASSERT_TRUE(engine::FileUtils::Get()->SetWritablePath(::testing::TempDir() + "/bridge-test"));
    engine::Application::SetDelegate(&g_app);
    g_app.ApplicationDidFinishLaunching();
}

void BridgeTest::SetUp() {
    SetProcessFactory(MakeProcess);
    // A new host drops the recorded calls, the failing methods and the prepared answers together.
    host_ = BridgeHost();
    engine::HostCall::SetBackend(&host_);
    ResetWorld();
    g_ProcTimer = 1;
    // With the file gone, SavedHint returns -1 until the test itself causes a save.
    std::remove(SaveFilePath().c_str());
    MakeCurrent(PROC_TITLE);
}

void BridgeTest::TearDown() {
    // host_ goes away with the test object, so the engine must let go of its address first.
    engine::HostCall::SetBackend(nullptr);
    SetProcessFactory(nullptr);
}

void BridgeTest::Frame() { engine::Director::Get()->DrawScene(); }

void BridgeTest::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

int BridgeTest::FramesUntil(const std::string& call, int limit) {
    for (int n = 1; n <= limit; ++n) {
        Frame();
        // Calls made before the wait count too, so clear host_.calls first or this returns 1. A
        // result of limit + 1 means the call never came.
        if (host_.Count(call) > 0) return n;
    }
    return limit + 1;
}

void BridgeTest::MakeCurrent(int state) {
    delete g_Proc;
    g_Proc = new BridgeProcess();
    g_ProcState = state;
    BridgeProcess::log.clear();
}

void BridgeTest::SignedIn() { g_JniCtrl->signedIn = true; }

void BridgeTest::Load(int result, const std::string& data) {
    // Queues a load and draws one frame to start it; the calls are then cleared so that only the
    // reaction to the result remains. Without SignedIn first, the load is not set up as these
    // tests expect.
    Native_DialogMess(3, 1);
    Frame();
    host_.calls.clear();
    Native_SendLoadResult(result, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

std::string BridgeTest::SaveFilePath() const { return engine::FileUtils::Get()->GetWritablePath() + "gamedata"; }

int BridgeTest::SavedHint() const {
    FILE* f = std::fopen(SaveFilePath().c_str(), "rb");
    if (!f) return -1;
    unsigned char b[4] = {};
    const size_t n = std::fread(b, 1, 4, f);
    std::fclose(f);
    // The hint is the first four bytes, lowest first, so 0B 00 00 00 reads as 11. No file or a
    // shorter one gives -1.
    return n == 4 ? static_cast<int>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned>(b[3]) << 24) : -1;
}
