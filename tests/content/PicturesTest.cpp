// The committed pictures are what the emoji tool makes of the font: a
// sample is rendered again with the committed palette and compared.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/Program.h"

namespace {

const char* const kFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

TEST(Pictures, CommittedPicturesComeFromTheFont) {
    FILE* font = std::fopen(kFont, "rb");
    ASSERT_NE(font, nullptr) << kFont << " (package fonts-noto-color-emoji) is missing";
    std::fclose(font);
    std::string sources = std::string(LOOMTRAIL_SOURCE_DIR) + "/assets/content";
    std::string command =
        Launcher() + LOOMTRAIL_EMOJI_TOOL + " check " + kFont + " " + sources + "/subjects.txt " + sources + " 7 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof(buf), out)) text += buf;
    int status = pclose(out);
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("38 pictures checked, 0 differ"), std::string::npos) << text;
}

}  // namespace
