/*
 * Checks the script parser, the script file loader and the command-line parser by feeding each one
 * text and comparing what comes back. Success is judged by the events or options filled in,
 * failure by a false return together with the exact wording of the error. The parser tests work on
 * strings in memory; the size-limit test needs a real file and makes its own under /tmp. No state
 * passes from one test to the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "main/Options.h"
#include "main/Script.h"

namespace {

TEST(Script, ParsesEveryEventKind) {
    const std::string text =
        "# a comment line\n"
        "0 down 1 100 200   # trailing comment\n"
        "3 move 1 101.5 202\n"
        "3 up 1 101.5 202\n"
        "5 back\n"
        "6 background\n"
        "7 foreground\n"
        "8 host SetLoadBanner 1\n"
        "8 host SendGooglInfo player-1 Ann\n"
        "9 shot out.png\n"
        "10 quit\n";
    std::vector<ScriptEvent> ev;
    std::string error;
    ASSERT_TRUE(ParseScript(text, &ev, &error)) << error;
    ASSERT_EQ(ev.size(), 10u);
    EXPECT_EQ(ev[0].kind, ScriptEvent::kDown);
    EXPECT_EQ(ev[0].line, 2);
    EXPECT_FLOAT_EQ(ev[1].x, 101.5f);
    EXPECT_EQ(ev[2].kind, ScriptEvent::kUp);
    // The host entry's name is itself args[0], so SendGooglInfo with two values gives three args.
    EXPECT_EQ(ev[6].args, (std::vector<std::string>{"SetLoadBanner", "1"}));
    EXPECT_EQ(ev[7].args.size(), 3u);
    EXPECT_EQ(ev[8].args[0], "out.png");
    EXPECT_EQ(ev[9].kind, ScriptEvent::kQuit);
}

TEST(Script, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"x down 1 2 3\n", "line 1: the first word must be a frame number"},
        {"\n\n4 down 1 2\n", "line 3: down takes <id> <x> <y>"},
        {"1 fly\n", "line 1: unknown event \"fly\""},
        {"1 back now\n", "line 1: back takes no arguments"},
        {"1 host Nope\n", "line 1: unknown host entry \"Nope\""},
        {"1 host SetLoadBanner yes\n", "line 1: wrong arguments for host entry SetLoadBanner"},
        {"5 back\n2 back\n", "line 2: frame 2 comes after frame 5"},
        {"1 down 1 nan 3\n", "line 1: down takes coordinates from -1000000 to 1000000"},
        {"1 move 1 5 3e9\n", "line 1: move takes coordinates from -1000000 to 1000000"},
        {"2 back\n3 up 1 -1e30 3\n", "line 2: up takes coordinates from -1000000 to 1000000"},
        {"1 down 1 inf 0\n", "line 1: down takes coordinates from -1000000 to 1000000"},
        {"1 down 1 1000000.5 0\n", "line 1: down takes coordinates from -1000000 to 1000000"},
        {"-1 back\n", "line 1: the first word must be a frame number"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> ev;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, &ev, &error)) << c.text;
        EXPECT_EQ(error, c.want) << c.text;
    }
}

TEST(Script, CoordinatesAtTheBoundAreTaken) {
    std::vector<ScriptEvent> ev;
    std::string error;
    ASSERT_TRUE(ParseScript("1 down 1 -1000000 1000000\n", &ev, &error)) << error;
    EXPECT_FLOAT_EQ(ev[0].x, -1.0e6f);
    EXPECT_FLOAT_EQ(ev[0].y, 1.0e6f);
}

TEST(Script, AFileOverTheLimitIsRefusedNotCut) {
    // mkstemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/loomtrail-script-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Comment lines up to the limit exactly, then one event: cut, it would read "1 qu".
    const std::string line = std::string(63, '#') + "\n";
    std::string text;
    text.reserve((16u << 20) + 16);
    while (text.size() + line.size() <= (16u << 20)) text += line;
    // A line is 64 bytes and 16 MiB is a multiple of 64, so the loop already ends on the limit;
    // the resize keeps the size exact should the line length change.
    text.resize(16u << 20, '#');
    struct Case {
        std::string tail;
        bool loads;
    };
    // The empty tail gives a file of exactly 16 MiB, which loads. The second tail adds 8 bytes,
    // and the whole file is then refused.
    for (const Case& c : {Case{"", true}, Case{"\n1 quit\n", false}}) {
        const std::string all = text + c.tail;
        ASSERT_EQ(ftruncate(fd, 0), 0);
        ASSERT_EQ(pwrite(fd, all.data(), all.size(), 0), static_cast<ssize_t>(all.size()));
        std::vector<ScriptEvent> ev;
        std::string error;
        EXPECT_EQ(LoadScript(path, &ev, &error), c.loads) << all.size();
        if (!c.loads) {
            EXPECT_EQ(error, std::string(path) + " is longer than 16 MiB");
        }
    }
    close(fd);
    unlink(path);
}

TEST(Options, ParsesAndRejects) {
    // Eight words, matching the count passed below. The shot value splits at its colon into frame
    // 59 and the path.
    const char* good[] = {"loomtrail", "--headless", "--frames", "60", "--shot", "59:/tmp/a.png", "--trace", "t.jsonl"};
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions(8, const_cast<char**>(good), &o, &error)) << error;
    EXPECT_EQ(o.backend, Options::Backend::kHeadless);
    EXPECT_EQ(o.frames, 60);
    ASSERT_EQ(o.shots.size(), 1u);
    EXPECT_EQ(o.shots[0].frame, 59);
    EXPECT_EQ(o.shots[0].path, "/tmp/a.png");

    // An option that lacks its value and one whose value is malformed give different messages. In
    // "12:" the colon is there but the file is empty, which is refused like a missing colon.
    struct Bad {
        std::vector<const char*> argv;
        const char* want;
    } bad[] = {
        {{"loomtrail", "--fly"}, "unknown option: --fly"},
        {{"loomtrail", "--frames"}, "--frames needs a value"},
        {{"loomtrail", "--frames", "-3"}, "--frames takes a whole number"},
        {{"loomtrail", "--shot", "12"}, "--shot takes N:FILE"},
        {{"loomtrail", "--shot", "12:"}, "--shot takes N:FILE"},
    };
    for (const Bad& b : bad) {
        Options x;
        std::string why;
        EXPECT_FALSE(ParseOptions(static_cast<int>(b.argv.size()), const_cast<char**>(b.argv.data()), &x, &why));
        EXPECT_EQ(why, b.want);
    }
}

}  // namespace
