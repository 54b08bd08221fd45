// The rendering layer on a back end of the test's choice, over a temporary
// content root whose sheets, pictures and fonts the tests write in code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Recording.h"
#include "graphics/Graphics.h"

// One frame-table entry; flags 0x01 adds the pivot block, 0x10 the second block.
struct FrameSpec {
    int flags;
    int srcX, srcY, width, height, centerX, centerY;
    int pivot[4];
    int second[4];
};

// The frame table of the entries, as the sheet tool writes it.
std::vector<unsigned char> FrameTable(const std::vector<FrameSpec>& frames);

using PixelFn = std::function<void(int x, int y, unsigned char* rgba)>;

// Files under the temporary content root.
std::string AssetRoot();
void WriteAsset(const std::string& name, const std::vector<unsigned char>& bytes);
void WritePng(const std::string& path, int w, int h, const PixelFn& pixel);
void WriteAssetPng(const std::string& name, int w, int h, const PixelFn& pixel);
void WriteJpeg(const std::string& path, int w, int h, int r, int g, int b);
void WriteSheet(const std::string& name, int w, int h, const std::vector<FrameSpec>& frames,
                const PixelFn& pixel = nullptr);

class GraphicsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    // Back end for this fixture; the recording one unless a suite overrides it.
    virtual std::unique_ptr<engine::Backend> MakeBackend() { return engine::CreateRecordingBackend(); }

    // The draws recorded since the last Begin().
    void Begin();
    const std::vector<engine::DrawRecord>& Draws();

    std::unique_ptr<engine::Backend> backend_;
};

// Value of one uniform in a record's uniform text ("" when absent).
std::string UniformOf(const engine::DrawRecord& d, const std::string& name);

// Corners of an axis-aligned box, in record order: top-left, top-right,
// bottom-right, bottom-left.
struct Box {
    float left, top, right, bottom;
};
void ExpectBox(const engine::DrawRecord& d, Box want, const char* what);
