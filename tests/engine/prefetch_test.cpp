#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backend_fixture.h"
#include "engine/ImageCodec.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureDecoder.h"

namespace {

engine::RgbaImage Drawn(engine::Backend* backend, engine::Texture* texture) {
    engine::Sprite* s = engine::Sprite::Create(texture);
    s->SetPosition(320, 569);
    backend->BeginFrame();
    backend->GetRenderer()->BeginFrame();
    s->Draw();
    backend->GetRenderer()->EndFrame();
    s->Release();
    engine::RgbaImage img;
    EXPECT_TRUE(backend->Screenshot(&img));
    return img;
}

TEST(Prefetch, APrefetchedPictureDrawsFromTheNextFrameExactlyAsOneDecodedInPlace) {
    auto backend = StartBackend(engine::CreateHeadlessBackend());
    ASSERT_TRUE(backend);
    engine::TextureDecoder::Prefetch("logo.png");
    engine::Texture* fetched = engine::Texture::CreateWithFile("logo.png");
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->Width(), 400);
    EXPECT_EQ(fetched->Height(), 300);
    EXPECT_FALSE(fetched->IsDrawable()) << "uploaded with the frame's other pictures";
    engine::TextureDecoder::FinishPending();
    ASSERT_TRUE(fetched->IsDrawable());
    // Taken once: the next texture of the name decodes in place.
    engine::Texture* direct = engine::Texture::CreateWithFile("logo.png");
    ASSERT_NE(direct, nullptr);
    EXPECT_TRUE(direct->IsDrawable());
    EXPECT_EQ(fetched->IsOpaque(), direct->IsOpaque());
    const engine::Rect corner{0, 0, 40, 40};
    EXPECT_EQ(fetched->IsRegionOpaque(corner), direct->IsRegionOpaque(corner));
    EXPECT_EQ(Drawn(backend.get(), fetched).pixels, Drawn(backend.get(), direct).pixels);
    fetched->Release();
    direct->Release();
}

TEST(Prefetch, WhatDoesNotDecodeLoadsAsWithoutIt) {
    auto backend = StartBackend(engine::CreateHeadlessBackend());
    ASSERT_TRUE(backend);
    for (const char* name : {"no-such-picture.png", "bg01.ani"}) {
        engine::TextureDecoder::Prefetch(name);
        EXPECT_EQ(engine::Texture::CreateWithFile(name), nullptr) << name;
    }
    // Nobody asks for it: dropped, and the name decodes in place again.
    engine::TextureDecoder::Prefetch("born.png");
    engine::TextureDecoder::DropPrefetched();
    engine::Texture* t = engine::Texture::CreateWithFile("born.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsDrawable());
    t->Release();
}

TEST(Prefetch, APictureWhoseBodyIsDamagedTakesItsHeadersSizeAndNeverDraws) {
    auto backend = StartBackend(engine::CreateHeadlessBackend());
    ASSERT_TRUE(backend);
    // A whole header and a cut-off image body: the size is known, the pixels never come.
    const std::string path = testing::TempDir() + "prefetch-cut.png";
    const std::vector<unsigned char> rgba(40 * 30 * 4, 200);
    ASSERT_TRUE(engine::EncodePngFile(path, rgba.data(), 40, 30));
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 60u);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), 60);

    engine::TextureDecoder::Prefetch(path.c_str());
    engine::Texture* t = engine::Texture::CreateWithFile(path.c_str());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 40);
    EXPECT_EQ(t->Height(), 30);
    testing::internal::CaptureStderr();
    engine::TextureDecoder::FinishPending();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(t->IsDrawable());
    EXPECT_NE(said.find("prefetch-cut.png"), std::string::npos) << said;
    t->Release();
}

}  // namespace
