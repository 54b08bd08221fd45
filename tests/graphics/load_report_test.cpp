// A sheet, picture or sound that fails to load says so: one line naming the
// file and the reason, the first time only.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/TextureDecoder.h"
#include "graphics_fixture.h"

namespace {

// Pixels that decode for real: a half image must not read as whole.
class LoadReportTest : public GraphicsTest {
protected:
    std::unique_ptr<engine::Backend> MakeBackend() override { return engine::CreateHeadlessBackend(); }
};

void Noise(int x, int y, unsigned char* p) {
    const unsigned v = static_cast<unsigned>(x * 7919 + y * 104729) * 2654435761u;
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = 255;
}

void CutToHalf(const std::string& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }

TEST_F(LoadReportTest, EachFailedFileIsNamedOnceWithItsReason) {
    const std::string root = AssetRoot();
    WriteSheet("half", 64, 64, {{0, 0, 0, 32, 32, 0, 0, {}, {}}}, Noise);
    CutToHalf(root + "half.png");
    WriteAsset("noimage.ani", FrameTable({{0, 0, 0, 8, 8, 0, 0, {}, {}}}));
    WriteAsset("none.ani", FrameTable({}));
    WriteAssetPng("halfpic.png", 64, 64, Noise);
    CutToHalf(root + "halfpic.png");
    std::filesystem::create_directories(root + "sound");
    std::filesystem::create_directories(root + "sound/dir.ogg");

    testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(g_Grp->LoadSprite(3, "half"));
        EXPECT_FALSE(g_Grp->LoadSprite(3, "noimage"));
        EXPECT_FALSE(g_Grp->LoadSprite(3, "none"));
        EXPECT_FALSE(g_Grp->LoadSprite(3, "absent"));
        engine::Sprite* pic = g_Grp->LoadImage("halfpic");
        engine::TextureDecoder::FinishPending();
        g_Grp->UnloadImage(pic);
        engine::AudioEngine::Get()->PreloadEffect("sound/absent.ogg");
        engine::AudioEngine::Get()->PreloadEffect("sound/dir.ogg");
        engine::AudioEngine::Get()->UnloadEffect("sound/absent.ogg");
        engine::AudioEngine::Get()->UnloadEffect("sound/dir.ogg");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string want = "engine: cannot load \"" + root +
                             "half.png\": damaged or not a PNG image\n"
                             "engine: cannot load \"" +
                             root +
                             "noimage.png\": No such file or directory\n"
                             "engine: cannot load \"" +
                             root +
                             "none.ani\": the frame table names no frames\n"
                             "engine: cannot load \"" +
                             root +
                             "absent.ani\": No such file or directory\n"
                             "engine: cannot load \"" +
                             root +
                             "halfpic.png\": damaged or not a PNG image\n"
                             "engine: cannot load \"" +
                             root +
                             "sound/absent.ogg\": No such file or directory\n"
                             "engine: cannot load \"" +
                             root + "sound/dir.ogg\": not a regular file\n";
    EXPECT_EQ(said, want);
}

}  // namespace
