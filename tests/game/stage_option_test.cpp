// The desktop option that opens a board without the title.
#include <gtest/gtest.h>

#include "main/Options.h"

namespace {

TEST(StageOption, ParsesListMainAndSub) {
    struct Case {
        const char* value;
        bool ok;
        // List names become 0 to 3 while main and sub keep their written, one-based numbers, so
        // normal:12:3 gives 1, 12 and 3; a zero, empty, missing or extra part is refused.
        int list, main, sub;
    } cases[] = {
        {"easy:1:1", true, 0, 1, 1},    {"normal:12:3", true, 1, 12, 3}, {"hard:2:44", true, 2, 2, 44},
        {"mania:64:7", true, 3, 64, 7}, {"eazy:1:1", false, 0, 0, 0},    {"easy:0:1", false, 0, 0, 0},
        {"easy:1:0", false, 0, 0, 0},   {"easy:1", false, 0, 0, 0},      {"easy:1:x", false, 0, 0, 0},
        {"easy::1", false, 0, 0, 0},    {":1:1", false, 0, 0, 0},        {"easy:1:1:1", false, 0, 0, 0},
        {"easy:-1:1", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const char* argv[] = {"loomtrail", "--stage", c.value};
        Options o;
        std::string error;
        EXPECT_EQ(ParseOptions(3, const_cast<char**>(argv), &o, &error), c.ok) << c.value;
        // The zeros in refused rows are fillers: what a failed parse leaves in the options is not
        // checked.
        if (!c.ok) continue;
        EXPECT_EQ(o.stageList, c.list) << c.value;
        EXPECT_EQ(o.stageMain, c.main) << c.value;
        EXPECT_EQ(o.stageSub, c.sub) << c.value;
    }
    // Untouched options hold list -1, which stays distinct from easy, list 0.
    Options none;
    EXPECT_EQ(none.stageList, -1);
}

}  // namespace
