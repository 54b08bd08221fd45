/*
 * Launches the application delegate once on the recording back end, then gives each test a factory
 * that builds fake processes and a host that records its calls. The launch comes before SetUp
 * installs that factory, so it does not use the fakes. MakeCurrent puts a fake in place directly,
 * with no frame run.
 */
#include "frame_fixture.h"

#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/ProcessFactory.h"
#include "app/World.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "platform/JniCtrl.h"
#include "ui/PopupCtrl.h"

int FakeProcess::built = 0;
std::vector<std::string> FakeProcess::log;
std::unique_ptr<engine::Backend> FrameTest::backend_;

void FakeProcess::Log(const std::string& what, int x, int y, int id) {
    std::string line = std::to_string(state) + " " + what;
    if (id >= 0) line += " " + std::to_string(x) + "," + std::to_string(y) + " #" + std::to_string(id);
    log.push_back(line);
}

namespace {
IProcess* MakeFake(int state) { return new FakeProcess(state); }
AppDelegate g_app;
}  // namespace

void FrameTest::SetUpTestSuite() {
    // The back end is static and kept, so a later suite on this fixture does not launch again.
    if (backend_) return;
    backend_ = engine::CreateRecordingBackend();
    std::string error;
    ASSERT_TRUE(backend_->Init(&error)) << error;
    engine::Director::Get()->SetBackend(backend_.get());
    engine::FileUtils::Get()->SetAssetRoot(LOOMTRAIL_TEST_ASSETS);
    ASSERT_TRUE(engine::FileUtils::Get()->SetWritablePath(::testing::TempDir() + "/frame-test"));
    engine::Application::SetDelegate(&g_app);
    g_app.ApplicationDidFinishLaunching();
}

void FrameTest::SetUp() {
    SetProcessFactory(MakeFake);
    engine::HostCall::SetBackend(&host_);
    FakeProcess::log.clear();
    FakeProcess::built = 0;
    ResetWorld();
}

void FrameTest::TearDown() {
    engine::HostCall::SetBackend(nullptr);
    SetProcessFactory(nullptr);
}

void FrameTest::Frame() { engine::Director::Get()->DrawScene(); }

void FrameTest::MakeCurrent(int state) {
    delete g_Proc;
    g_Proc = new FakeProcess(state);
    g_ProcState = state;
    // Deleting an old fake logs a line and building the new one raises built, so both are reset
    // last and a test sees only its own events.
    FakeProcess::log.clear();
    FakeProcess::built = 0;
}
