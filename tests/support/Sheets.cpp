/*
 * Encodes frames and writes them out; a failed write names the path.
 */
#include "support/Sheets.h"

#include <gtest/gtest.h>

void WriteFrameTable(const std::string& path, const std::vector<sheets::AniFrame>& frames) {
    EXPECT_TRUE(sheets::WriteFile(path, sheets::EncodeAni(frames))) << path;
}
