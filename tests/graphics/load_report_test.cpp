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

// A failure is named once per process: the names are this test's own, so
// another test that met the same file first cannot hide its line.
TEST_F(LoadReportTest, EachFailedFileIsNamedOnceWithItsReason) {
    const std::string root = AssetRoot();
    WriteSheet("half", 64, 64, {{0, 0, 0, 32, 32, 0, 0, {}, {}}}, Noise);
    CutToHalf(root + "half.png");
    WriteAsset("report-noimage.ani", FrameTable({{0, 0, 0, 8, 8, 0, 0, {}, {}}}));
    WriteAsset("none.ani", FrameTable({}));
    WriteAssetPng("halfpic.png", 64, 64, Noise);
    CutToHalf(root + "halfpic.png");
    std::filesystem::create_directories(root + "sound");
    std::filesystem::create_directories(root + "sound/dir.ogg");

    testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(g_Grp->LoadSprite(3, "half"));
        EXPECT_FALSE(g_Grp->LoadSprite(3, "report-noimage"));
        EXPECT_FALSE(g_Grp->LoadSprite(3, "none"));
        EXPECT_FALSE(g_Grp->LoadSprite(3, "report-absent"));
        engine::Sprite* pic = g_Grp->LoadImage("halfpic");
        engine::TextureDecoder::FinishPending();
        g_Grp->UnloadImage(pic);
        engine::AudioEngine::Get()->PreloadEffect("sound/absent.ogg");
        engine::AudioEngine::Get()->PreloadEffect("sound/dir.ogg");
        engine::AudioEngine::Get()->UnloadEffect("sound/absent.ogg");
        engine::AudioEngine::Get()->UnloadEffect("sound/dir.ogg");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const auto line = [&](const std::string& file, const std::string& reason) {
        return "engine: cannot load \"" + root + file + "\": " + reason + "\n";
    };
    const std::string want =
        line("half.png", "damaged or not a PNG image") + line("report-noimage.png", "No such file or directory") +
        line("none.ani", "the frame table names no frames") + line("report-absent.ani", "No such file or directory") +
        line("halfpic.png", "damaged or not a PNG image") + line("sound/absent.ogg", "No such file or directory") +
        line("sound/dir.ogg", "not a regular file");
    EXPECT_EQ(said, want);
}

}  // namespace
