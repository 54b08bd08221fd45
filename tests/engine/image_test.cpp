#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

#include "backend_fixture.h"
#include "engine/ImageCodec.h"
#include "engine/Texture.h"
#include "engine/TextureDecoder.h"

namespace {

// Returns an empty vector when the file cannot be opened, the same result as for an empty file.
// The read goes through an int because EOF has to stay distinct from the byte 0xFF.
std::vector<unsigned char> ReadAll(const std::string& path) {
    std::vector<unsigned char> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    return out;
}

// Every byte of the picture is 90, alpha included. Each call overwrites the same codec.png, which
// does no harm because the bytes are returned in memory. The check is EXPECT_TRUE since a fatal
// ASSERT cannot be used in a function that returns a value.
std::vector<unsigned char> EncodedPng(int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 90);
    const std::string path = ::testing::TempDir() + "/codec.png";
    EXPECT_TRUE(engine::EncodePngFile(path, px.data(), w, h));
    return ReadAll(path);
}

TEST(ImageCodec, PngRoundTripKeepsSizeAndPixels) {
    std::vector<unsigned char> png = EncodedPng(3, 2);
    engine::RgbaImage img;
    ASSERT_TRUE(engine::DecodePng(png.data(), png.size(), &img));
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.pixels[0], 90);
    int w = 0, h = 0;
    EXPECT_TRUE(engine::ReadPngSize(png.data(), png.size(), &w, &h));
    // Checks both sides at once: 3 * 10 + 2 = 32, while swapped sides would give 23.
    EXPECT_EQ(w * 10 + h, 32);
}

// Bytes that must never give a picture, nor crash.
TEST(ImageCodec, RejectsWhatDoesNotDecode) {
    std::vector<unsigned char> png = EncodedPng(4, 4);
    std::vector<unsigned char> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<unsigned char> badCrc = png;
    badCrc[30] ^= 0xFF;
    // A header that claims 5000 x 10 pixels.
    std::vector<unsigned char> huge = png;
    huge[16] = 0;
    huge[17] = 0;
    huge[18] = 0x13;
    huge[19] = 0x88;
    const std::vector<unsigned char> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
    const std::vector<unsigned char> jpegStart = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16};
    struct Case {
        const char* name;
        const std::vector<unsigned char>* bytes;
    } cases[] = {{"truncated", &truncated},
                 {"bad crc", &badCrc},
                 {"huge", &huge},
                 {"garbage", &garbage},
                 {"jpeg start", &jpegStart}};
    for (const Case& c : cases) {
        engine::RgbaImage img;
        EXPECT_FALSE(engine::DecodeImage(c.bytes->data(), c.bytes->size(), &img)) << c.name;
        EXPECT_TRUE(img.pixels.empty()) << c.name;
    }
    int w = 0, h = 0;
    EXPECT_FALSE(engine::ReadPngSize(huge.data(), huge.size(), &w, &h));
}

TEST(ImageCodec, TextureFromBadBytesIsNullOnEveryBackend) {
    const std::vector<unsigned char> garbage = {1, 2, 3, 4};
    // The loop goes over the factory functions, so each back end is started fresh and torn down
    // before the next one.
    for (auto make : {engine::CreateRecordingBackend, engine::CreateHeadlessBackend}) {
        auto backend = StartBackend(make());
        ASSERT_TRUE(backend);
        EXPECT_EQ(engine::Texture::CreateWithData(garbage.data(), garbage.size(), "x"), nullptr) << backend->Name();
        EXPECT_EQ(engine::Texture::CreateWithFile("no/such/file.png"), nullptr) << backend->Name();
    }
}

}  // namespace

namespace {

TEST(FileUtils, WritablePathIsAbsoluteWithASeparator) {
    engine::FileUtils* fu = engine::FileUtils::Get();
    // FileUtils is shared by the whole process, so the old path is kept and set again at the end,
    // unless it was empty.
    const std::string saved = fu->GetWritablePath();
    // A relative path has meaning only against the working directory, so that is moved to the
    // temporary directory first.
    ASSERT_EQ(chdir(::testing::TempDir().c_str()), 0);
    ASSERT_TRUE(fu->SetWritablePath("relative-data"));
    const std::string path = fu->GetWritablePath();
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(path.back(), '/');
    EXPECT_NE(path.find("/relative-data/"), std::string::npos);
    if (!saved.empty()) fu->SetWritablePath(saved);
}

}  // namespace

namespace {

// A rectangle of a texture is clear only where every texel it samples, its
// filtering border included, has alpha 0: a frame's middle is, the texel inked
// in it and the frame's border are not, and an opaque picture never is.
TEST(Texture, ClearRegionsAreTheTexelsWithAlphaZero) {
    auto backend = StartBackend(engine::CreateHeadlessBackend());
    ASSERT_TRUE(backend);
    std::vector<unsigned char> frame(48 * 40 * 4, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x)
            if (x < 7 || y < 7 || x >= 41 || y >= 33 || (x == 30 && y == 14))
                for (int k = 0; k < 4; ++k) frame[(y * 48 + x) * 4 + k] = 200;
    engine::Texture* ring = engine::Texture::CreateWithRgba(frame.data(), 48, 40, "ring");
    const std::vector<unsigned char> solid(8 * 8 * 4, 255);
    engine::Texture* opaque = engine::Texture::CreateWithRgba(solid.data(), 8, 8, "opaque");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(opaque, nullptr);
    const struct {
        const char* what;
        engine::Texture* texture;
        engine::Rect rect;
        bool clear;
    } cases[] = {
        {"the middle, away from the inked texel", ring, {9, 17, 12, 12}, true},
        {"the middle over the inked texel", ring, {26, 10, 8, 8}, false},
        {"a rectangle whose filtering border reaches the frame", ring, {7, 17, 12, 12}, false},
        {"the whole frame", ring, {0, 0, 48, 40}, false},
        {"an empty rectangle", ring, {12, 12, 0, 0}, false},
        {"an opaque picture", opaque, {2, 2, 4, 4}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.texture->IsRegionClear(c.rect), c.clear) << c.what;
    ring->Release();
    opaque->Release();
}

// A deferred picture has its size at once, draws from the end of the frame
// on, and one that does not decode never draws.
TEST(TextureDecoder, DeferredPicturesBecomeDrawableWhenTheFrameEnds) {
    auto backend = StartBackend(engine::CreateHeadlessBackend());
    ASSERT_TRUE(backend);
    const std::string dir = ::testing::TempDir();
    std::vector<unsigned char> png = EncodedPng(5, 3);
    std::vector<unsigned char> broken = png;
    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the last 8 bytes of the
    // chunk before it. The header survives, which is why this file still yields a texture below,
    // though one that never becomes drawable.
    broken.resize(png.size() - 20);
    for (auto& [name, bytes] : {std::pair<std::string, std::vector<unsigned char>*>{"deferred-good.png", &png},
                                {"deferred-broken.png", &broken}}) {
        FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes->data(), 1, bytes->size(), f);
        std::fclose(f);
    }
    engine::TextureDecoder::SetEnabled(true);
    engine::Texture* good = engine::Texture::CreateWithFileDeferred((dir + "/deferred-good.png").c_str());
    engine::Texture* bad = engine::Texture::CreateWithFileDeferred((dir + "/deferred-broken.png").c_str());
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(good->Width(), 5);
    EXPECT_EQ(good->Height(), 3);
    EXPECT_FALSE(good->IsDrawable());
    // Stands in for the end of the frame: the good texture is not drawable before this call and is
    // after it.
    engine::TextureDecoder::FinishPending();
    EXPECT_TRUE(good->IsDrawable());
    EXPECT_FALSE(bad->IsDrawable());
    // A missing file gives null at once, unlike the broken one, whose failure shows only in
    // IsDrawable().
    EXPECT_EQ(engine::Texture::CreateWithFileDeferred((dir + "/no-such.png").c_str()), nullptr);
    // The switch is static and would carry over into later tests.
    engine::TextureDecoder::SetEnabled(false);
    good->Release();
    bad->Release();
}

}  // namespace
