// Runs the built program as a user would.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/Process.h"
#include "support/Program.h"

namespace {

// Runs of this suite from other build trees share the temporary directory:
// each process keeps to a folder of its own.
std::string WorkDir() {
    static const std::string dir = [] {
        const std::string d = ::testing::TempDir() + "/run-test-" + std::to_string(getpid());
        mkdir(d.c_str(), 0755);
        return d;
    }();
    return dir;
}

TEST(Run, SameScriptTwiceGivesIdenticalTraceAndScreenshots) {
    const std::string dir = WorkDir();
    const std::string script = dir + "/twice.script";
    {
        std::ofstream s(script);
        s << "2 down 1 320 600\n3 move 1 330 610\n4 up 1 330 610\n5 background\n7 foreground\n"
             "8 host SetLoadBanner 0\n9 shot "
          << dir << "/twice-shot.png\n";
    }
    std::string trace[2], shot[2];
    for (int i = 0; i < 2; ++i) {
        const std::string data = dir + "/twice-data-" + std::to_string(i);
        std::system(("rm -rf " + data).c_str());
        ASSERT_EQ(RunProgram("--headless --frames 12 --data-dir " + data + " --script " + script + " --trace " + dir +
                             "/twice.trace --shot 11:" + dir + "/twice-end.png"),
                  0);
        trace[i] = Slurp(dir + "/twice.trace");
        shot[i] = Slurp(dir + "/twice-shot.png") + Slurp(dir + "/twice-end.png");
    }
    EXPECT_FALSE(trace[0].empty());
    EXPECT_NE(trace[0].find("\"event\":\"host\""), std::string::npos) << trace[0];
    EXPECT_EQ(trace[0], trace[1]);
    EXPECT_FALSE(shot[0].empty());
    EXPECT_EQ(shot[0], shot[1]);
}

TEST(Run, BadCommandLinesAndScriptsStopWithAClearMessage) {
    const std::string script = WorkDir() + "/bad.script";
    {
        std::ofstream s(script);
        s << "0 back\n1 jump 3\n";
    }
    struct Case {
        std::string args;
        int code;
        const char* says;
    } cases[] = {
        {"--no-such-option", 2, "unknown option: --no-such-option"},
        {"--headless --script " + script, 2, "line 2: unknown event \"jump\""},
        {"--headless --script /no/such/file", 2, "cannot open /no/such/file"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(RunProgram(c.args, &out), c.code) << c.args;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

TEST(Run, FindsItsAssetsAndDataDirectoryWithoutFlags) {
    const std::string home = WorkDir() + "/xdg-home";
    std::system(("rm -rf " + home).c_str());
    const std::string shot = WorkDir() + "/noflags.png";
    std::remove(shot.c_str());
    const std::string cmd = "cd / && env -u LOOMTRAIL_ASSETS XDG_DATA_HOME=" + home + " " + Launcher() + ProgramPath() +
                            " --headless --frames 3 --shot 2:" + shot + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_FALSE(Slurp(shot).empty());
    // The writable directory was made under the user's data directory.
    EXPECT_EQ(std::system(("test -d " + home + "/loomtrail").c_str()), 0);
}

// The figures must be what they say: main-thread CPU time within the frame's
// wall time, the frames and start-up within the run the test timed, the
// state the frame ran in, and the peak in kilobytes, not bytes or pages.
TEST(Run, ProfileHasALinePerFrameAndTheRunsFigures) {
    const std::string csv = WorkDir() + "/profile.csv";
    const std::string data = WorkDir() + "/profile-data";
    std::system(("rm -rf " + data).c_str());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(RunProgram("--headless --frames 6 --data-dir " + data + " --profile " + csv), 0);
    const double runMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::istringstream in(Slurp(csv));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "frame,state,cpu_ms,wall_ms,draw_calls,page_faults");
    double frameMs = 0;
    long firstFaults = 0;
    for (int frame = 0; frame < 6; ++frame) {
        ASSERT_TRUE(std::getline(in, line));
        long number = -1, drawCalls = -1, faults = -1;
        int state = -1;
        double cpu = -1, wall = -1;
        ASSERT_EQ(
            std::sscanf(line.c_str(), "%ld,%d,%lf,%lf,%ld,%ld", &number, &state, &cpu, &wall, &drawCalls, &faults), 6)
            << line;
        EXPECT_EQ(number, frame);
        EXPECT_EQ(state, PROC_LOGO) << line;
        EXPECT_GT(wall, 0) << line;
        EXPECT_LE(cpu, wall + 0.01) << "one thread's CPU time cannot outrun the clock: " << line;
        EXPECT_GT(drawCalls, 0) << line;
        if (frame == 0) firstFaults = faults;
        frameMs += wall;
    }
    EXPECT_GT(firstFaults, 0) << "the first frame decodes and uploads the logo into fresh memory";
    double startupMs = -1;
    long peakKb = -1;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(std::sscanf(line.c_str(), "# startup_ms,%lf", &startupMs), 1) << line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(std::sscanf(line.c_str(), "# peak_rss_kb,%ld", &peakKb), 1) << line;
    EXPECT_GT(startupMs, 0);
    EXPECT_LT(startupMs + frameMs, runMs) << "start-up and frames lie inside the run";
    // A GL process holds megabytes; in kilobytes that is thousands, not billions.
    EXPECT_GT(peakKb, 4 * 1024);
    EXPECT_LT(peakKb, 4 * 1024 * 1024);
}

}  // namespace

namespace {

// The title's hint shop asks the host for a rewarded video; the desktop host
// plays it and reports it watched, which is worth one hint.
TEST(Run, RewardedVideoFromTheTitleShopGivesOneHint) {
    const std::string dir = WorkDir();
    const std::string data = dir + "/reward-data";
    std::system(("rm -rf " + data).c_str());
    const std::string script = dir + "/reward.script";
    {
        std::ofstream s(script);
        s << "330 down 1 530 143\n332 up 1 530 143\n"  // the hint shop button
             "350 down 1 320 738\n352 up 1 320 738\n"  // watch a video
             "500 shot "
          << dir << "/reward.png\n";
    }
    ASSERT_EQ(RunProgram("--headless --frames 501 --data-dir " + data + " --script " + script + " --trace " + dir +
                         "/reward.trace"),
              0);
    const std::string trace = Slurp(dir + "/reward.trace");
    EXPECT_NE(trace.find("\"method\":\"PlayUnityAd\""), std::string::npos);
    EXPECT_NE(trace.find("\"event\":\"mess\",\"kind\":7"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"event\":\"save\""), std::string::npos);
    const std::string save = Slurp(data + "/gamedata");
    ASSERT_EQ(save.size(), 12306u);
    const int hints = static_cast<unsigned char>(save[0]) | static_cast<unsigned char>(save[1]) << 8;
    EXPECT_EQ(hints, 11);
}

}  // namespace

namespace {

// A save in place that cannot be read: the game starts, tells the player
// once, and never writes over it (a rewarded video would have saved).
TEST(Run, AnUnreadableSaveIsToldAndKept) {
    const std::string dir = ::testing::TempDir();
    const std::string data = dir + "/blocked-data";
    std::system(("rm -rf " + data + " && mkdir -p " + data + "/gamedata").c_str());
    const std::string script = dir + "/blocked.script";
    {
        std::ofstream s(script);
        s << "5 host endAD\n";
    }
    ASSERT_EQ(RunProgram("--headless --frames 20 --data-dir " + data + " --trace " + dir + "/blocked.trace" +
                         " --script " + script),
              0);
    const std::string trace = Slurp(dir + "/blocked.trace");
    EXPECT_NE(trace.find("\"method\":\"ShowToast\",\"sig\":\"([B)V\",\"args\":[\"Save file unreadable: not saving\"]"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("\"kind\":7"), std::string::npos) << "the reward came";
    EXPECT_EQ(trace.find("\"event\":\"save\""), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat((data + "/gamedata").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

}  // namespace
