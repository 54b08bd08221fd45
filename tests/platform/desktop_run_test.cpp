// The desktop program end to end, headless and scripted: cloud saves and
// loads through the desktop host's cloud folder, and a two-player room.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ImageCodec.h"
#include "support/Program.h"

namespace {

// Lines of the trace that contain every one of the given parts.
std::vector<std::string> TraceLines(const std::string& trace, const std::vector<std::string>& parts) {
    std::vector<std::string> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        bool all = true;
        for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
        if (all) out.push_back(line);
    }
    return out;
}

int FrameOf(const std::string& line) { return std::atoi(line.c_str() + line.find(':') + 1); }

int SavedHint(const std::string& dataDir) {
    const std::string file = Slurp(dataDir + "/gamedata");
    if (file.size() < 4) return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(file.data());
    return static_cast<int>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned>(b[3]) << 24);
}

class DesktopRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ::testing::TempDir() + "/desktop-run-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::create_directories(dir_ + "/data", ec);
    }
    // Runs the program over the script; returns the trace.
    std::string Run(const std::string& script, int frames) {
        const std::string scriptPath = dir_ + "/run.script", trace = dir_ + "/run.trace";
        std::ofstream(scriptPath) << script;
        const std::string cmd = Launcher() + ProgramPath() + " --recording --frames " + std::to_string(frames) +
                                " --data-dir " + dir_ + "/data --script " + scriptPath + " --trace " + trace + " >" +
                                dir_ + "/out.txt 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(dir_ + "/out.txt");
        return Slurp(trace);
    }
    std::string dir_;
};

TEST_F(DesktopRun, CloudSaveThenLoadAfterTheLocalSaveIsGone) {
    // Three rewarded videos' hints, then a cloud save once the title is up.
    const std::string saveTrace = Run("400 host endAD\n401 host endAD\n402 host endAD\n420 host DialogMess 2 1\n", 900);
    EXPECT_EQ(SavedHint(dir_ + "/data"), 13);
    const std::string date = Slurp(dir_ + "/data/cloud/uploadInfo");
    const std::string record = Slurp(dir_ + "/data/cloud/data");
    EXPECT_EQ(date.substr(0, 2), "1;");
    EXPECT_EQ(std::count(date.begin(), date.end(), ';'), 6);
    EXPECT_EQ(std::count(record.begin(), record.end(), ';'), 12222);
    EXPECT_EQ(record.substr(0, 3), "13;");
    EXPECT_EQ(TraceLines(saveTrace, {"\"ShowToast\"", "Save Success!"}).size(), 1u);

    std::remove((dir_ + "/data/gamedata").c_str());
    // A fresh start has 10 hints; the load brings back 13, and the next hint saves 14.
    const std::string loadTrace = Run("420 host DialogMess 3 1\n800 host endAD\n", 810);
    EXPECT_EQ(TraceLines(loadTrace, {"\"ShowToast\"", "Load Success!"}).size(), 1u);
    EXPECT_EQ(TraceLines(loadTrace, {"\"mess\"", "\"kind\":500", "\"a\":8"}).size(), 1u)
        << "the title is told to rebuild its lists";
    EXPECT_EQ(SavedHint(dir_ + "/data"), 14);
}

TEST_F(DesktopRun, TwoPlayerRoomSendsTheReadyPacket) {
    const std::vector<unsigned char> pixels(8 * 8 * 4, 128);
    ASSERT_TRUE(engine::EncodePngFile(dir_ + "/data/pic_my.png", pixels.data(), 8, 8));
    ASSERT_TRUE(engine::EncodePngFile(dir_ + "/data/pic_opp.png", pixels.data(), 8, 8));
    const std::string trace =
        Run("400 host SendEnterUserNick Me\n"
            "400 host SendEnterOppNick Rival\n"
            "430 host RecvPacket 0;5;6;\n",
            700);
    const std::vector<std::string> ready = TraceLines(trace, {"\"SendPacket\"", "[\"1;\"]"});
    ASSERT_EQ(ready.size(), 1u) << trace;
    // The opponent's photo loads in frame 479 (80 frames from its nickname); the
    // packet goes once both photo and information have settled.
    EXPECT_EQ(FrameOf(ready[0]), 479 + 78);
}

}  // namespace
