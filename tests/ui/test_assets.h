// Small content built in code for the UI, sound and logo tests: sprite sheets
// (a frame table plus a picture) in a temporary asset root, and a reader of
// the run trace's lines of one event.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ImageCodec.h"
#include "engine/Trace.h"
#include "support/Sheets.h"

// A scratch folder of this build, so that runs in other build trees do not meet.
inline std::string TestDir(const std::string& name) {
    const std::string dir = std::string(LOOMTRAIL_BINARY_DIR) + "/test-tmp/" + name;
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes dir/name.ani and a blank dir/name.png of the given size.
inline void WriteSheet(const std::string& dir, const std::string& name, int pngWidth, int pngHeight,
                       const std::vector<sheets::AniFrame>& frames) {
    WriteFrameTable(dir + "/" + name + ".ani", frames);
    const std::vector<unsigned char> rgba(static_cast<size_t>(pngWidth) * pngHeight * 4, 255);
    ASSERT_TRUE(engine::EncodePngFile(dir + "/" + name + ".png", rgba.data(), pngWidth, pngHeight));
}

// Opens a fresh trace file; Lines() closes it and returns, for each line of
// one event, the fields after the event name: "slot":1,"name":"sound/x.ogg",...
class TraceCapture {
public:
    explicit TraceCapture(const std::string& file) : path_(TestDir("traces") + "/" + file) {
        EXPECT_TRUE(engine::Trace::Open(path_));
    }
    ~TraceCapture() { engine::Trace::Close(); }

    std::vector<std::string> Lines(const std::string& event) {
        engine::Trace::Close();
        std::vector<std::string> found;
        std::ifstream in(path_);
        const std::string tag = "\"event\":\"" + event + "\",";
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(tag);
            if (at == std::string::npos || line.back() != '}') continue;
            const size_t from = at + tag.size();
            found.push_back(line.substr(from, line.size() - 1 - from));
        }
        return found;
    }

private:
    std::string path_;
};
