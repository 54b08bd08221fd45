// Loading sheets and pictures: the frame table's layout, clamping, reloads
// and every kind of bad input (which must leave nothing drawable behind).
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "graphics_fixture.h"

namespace {

using SheetTest = GraphicsTest;

// A well-formed table with another count written over its own: a table no tool writes.
std::vector<unsigned char> WithCount(std::vector<unsigned char> table, int count) {
    // The count is the table's first two bytes, high byte first: 3 becomes 00 03 and -3 becomes FF
    // FD. The entries stay as they were, so the count can promise more or fewer than the bytes
    // hold. The table is passed by value, so the caller's copy is unchanged.
    table[0] = static_cast<unsigned char>((count >> 8) & 0xFF);
    table[1] = static_cast<unsigned char>(count & 0xFF);
    return table;
}

TEST_F(SheetTest, FrameTableBlocksAndClampingReadAsLaidOut) {
    // An entry is one flag byte and six 16-bit fields, 13 bytes, plus 8 for each optional block.
    // Flag 0x01 adds the pivot block and 0x10 the reserved one, so these entries take 21, 29, 13
    // and 21 bytes.
    std::vector<unsigned char> table =
        FrameTable({{0x10, 1, 2, 30, 30, 15, 16, {}, {-1, 2, -3, 4}},               // second block alone, at offset 13
                    {0x11, 40, 0, 20, 10, 5, 6, {7, -8, 9, 10}, {11, 12, 13, 14}},  // 29 bytes
                    {0x00, 90, 70, 50, 50, -2, 3, {}, {}},                          // runs past both edges
                    {0x01, 0, 0, 8, 8, 4, 4, {-300, 300, 0, 0}, {}}});
    // Skips the 2-byte count and the first two entries to reach offset 52. 0xEE has both block
    // bits clear, so the entry must still be 13 bytes long; if it were read as longer, the fourth
    // entry would start in the wrong place.
    table[2 + 21 + 29] = 0xEE;  // the third entry's flags: bits that add no block
    WriteAsset("blocks.ani", table);
    WriteAssetPng("blocks.png", 100, 80, nullptr);
    ASSERT_TRUE(g_Grp->LoadSprite(3, "blocks"));
    const SpriteSheet& s = g_Grp->sheets[3];
    ASSERT_EQ(s.frameCount, 4);
    // The first entry has no pivot block, so its pivot reads as zero, and the block it does have
    // must not be taken for one.
    EXPECT_EQ(s.frames[0].pivotX, 0);
    EXPECT_EQ(s.frames[0].blockReserved[0], -1);
    EXPECT_EQ(s.frames[0].blockReserved[3], 4);
    EXPECT_EQ(s.frames[1].srcX, 40);
    EXPECT_EQ(s.frames[1].pivotX, 7);
    EXPECT_EQ(s.frames[1].pivotY, -8);
    EXPECT_EQ(s.frames[1].pivotReserved[1], 10);
    EXPECT_EQ(s.frames[1].blockReserved[2], 13);
    // The entries after a long one start where they should.
    EXPECT_EQ(s.frames[2].srcX, 90);
    // A negative value beyond one byte shows that the fields are read as signed 16-bit numbers.
    EXPECT_EQ(s.frames[3].pivotX, -300);
    EXPECT_EQ(g_Grp->GetSpriteSizeX(3, 2), 10);  // 100 - 90
    EXPECT_EQ(g_Grp->GetSpriteSizeY(3, 2), 10);  // 80 - 70
    // Clamping cuts only the size. The centre stays as stored, even when negative, and is separate
    // from the pivot: frame 1 has centre y 6 and pivot y -8.
    EXPECT_EQ(g_Grp->GetSpriteCenterX(3, 2), -2);
    EXPECT_EQ(g_Grp->GetSpriteCenterY(3, 1), 6);
    // The nearest indices outside 0 to 3. The getters answer 0 for them instead of reading past
    // the table.
    for (int frame : {-1, 4}) {
        EXPECT_EQ(g_Grp->GetSpriteSizeX(3, frame), 0);
        EXPECT_EQ(g_Grp->GetSpriteSizeY(3, frame), 0);
        EXPECT_EQ(g_Grp->GetSpriteCenterX(3, frame), 0);
        EXPECT_EQ(g_Grp->GetSpriteCenterY(3, frame), 0);
    }
    // The clamped rectangle is what gets drawn.
    g_Grp->SpriteBlt(3, 2, 0, 0, 0);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].source.w, 10);
    EXPECT_EQ(Draws()[0].texture, "blocks.png");
}

// Tests name what was drawn by the tag each sheet frame's record carries.
TEST_F(SheetTest, EveryBlitIsRecordedWithItsSlotAndFrame) {
    WriteSheet("tags", 32, 8,
               {{0, 0, 0, 8, 8, 4, 4, {}, {}}, {0, 8, 0, 8, 8, 4, 4, {}, {}}, {0, 16, 0, 8, 8, 4, 4, {}, {}}});
    WriteAssetPng("loose.png", 8, 8, nullptr);
    ASSERT_TRUE(g_Grp->LoadSprite(7, "tags"));
    // Both slots share one picture, so the texture name cannot tell them apart. The tag has to
    // come from the slot passed to the blit.
    ASSERT_TRUE(g_Grp->LoadSprite(2, "tags"));  // the same sheet in another slot
    engine::Sprite* loose = g_Grp->LoadImage("loose");
    ASSERT_NE(loose, nullptr);
    g_Grp->SpriteBlt(7, 2, 10, 10, 0);
    g_Grp->SpriteBlt2(7, 1, 10, 10, 255, 0x1000, 0, 0);
    g_Grp->SpriteBlt3(2, 0, 10, 10, 2, 2);
    g_Grp->SpriteBlt4(7, 2, 10, 10, 0, 0, 4, 4, 255, 0, 0, 0);
    g_Grp->SpriteBltSize(2, 1, 10, 10, 1, 1);
    g_Grp->DrawImage(loose, 10, 10, 0, 0);
    // One pair of slot and frame per call above, in call order. A loose image belongs to no sheet
    // and carries -1 for both.
    const int want[][2] = {{7, 2}, {7, 1}, {2, 0}, {7, 2}, {2, 1}, {-1, -1}};
    ASSERT_EQ(Draws().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Draws()[i].sheet, want[i][0]) << i;
        EXPECT_EQ(Draws()[i].frame, want[i][1]) << i;
    }
    // An image from LoadImage sits in no slot, so the caller has to unload it.
    g_Grp->UnloadImage(loose);
}

TEST_F(SheetTest, ReloadingASlotReplacesItsSheet) {
    WriteSheet("one", 32, 32, {{0, 0, 0, 8, 8, 0, 0, {}, {}}});
    WriteSheet("two", 64, 64, {{0, 0, 0, 16, 16, 0, 0, {}, {}}, {0, 16, 0, 16, 16, 0, 0, {}, {}}});
    ASSERT_TRUE(g_Grp->LoadSprite(5, "one"));
    engine::Texture* old = g_Grp->sheets[5].texture;
    // Keeps the old texture alive through the reload. Without this reference, the reload could
    // free it and the count read below would touch freed memory.
    old->Retain();
    ASSERT_TRUE(g_Grp->LoadSprite(5, "two"));
    // Our reference is the only one left on the old picture.
    EXPECT_EQ(old->ReferenceCount(), 1);
    old->Release();
    EXPECT_EQ(g_Grp->sheets[5].frameCount, 2);
    // Frame 1 exists only in the second sheet, so this draw needs the new frame table as well as
    // the new picture.
    g_Grp->SpriteBlt(5, 1, 0, 0, 0);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].texture, "two.png");
    g_Grp->UnloadSprite(5);
    EXPECT_EQ(g_Grp->sheets[5].frameCount, 0);
    EXPECT_EQ(g_Grp->sheets[5].frames, nullptr);
    EXPECT_EQ(g_Grp->sheets[5].texture, nullptr);
    g_Grp->UnloadSprite(5);  // empty: left alone
}

// Each of these leaves the slot with nothing that draws.
TEST_F(SheetTest, BadInputLoadsNothingAndDrawsNothing) {
    // Both names get a complete sheet on disk, so the longer one can fail only because of its
    // length. 95 characters is the longest name that loads.
    const std::string longName(96, 'n');
    const std::string longestName(95, 'n');
    WriteSheet(longName, 16, 16, {{0, 0, 0, 8, 8, 0, 0, {}, {}}});
    WriteSheet(longestName, 16, 16, {{0, 0, 0, 8, 8, 0, 0, {}, {}}});
    WriteAsset("zero.ani", FrameTable({}));
    // The bad tables get valid pictures, and the bad picture further down gets a valid table, so
    // each case fails for the one reason it names.
    WriteAssetPng("zero.png", 16, 16, nullptr);
    WriteAsset("negative.ani", WithCount(FrameTable({{0, 0, 0, 8, 8, 0, 0, {}, {}}}), -3));
    WriteAssetPng("negative.png", 16, 16, nullptr);
    WriteAsset("empty.ani", {});
    WriteAssetPng("empty.png", 16, 16, nullptr);
    WriteAsset("noimage.ani", FrameTable({{0, 0, 0, 8, 8, 0, 0, {}, {}}}));
    WriteAsset("garbage.ani", FrameTable({{0, 0, 0, 8, 8, 0, 0, {}, {}}}));
    WriteAsset("garbage.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    struct Case {
        const char* what;
        std::string name;
    } cases[] = {{"missing table", "absent"},
                 {"count 0", "zero"},
                 {"negative count", "negative"},
                 {"empty table", "empty"},
                 {"table without its image", "noimage"},
                 {"image that does not decode", "garbage"},
                 {"name of 96 characters", longName}};
    // These cases ask for missing files on purpose, so the notice is turned off first and turned
    // on again at the end of the test.
    engine::FileUtils::Get()->SetPopupNotify(false);
    for (const Case& c : cases) {
        Begin();
        // A good sheet first, so a failed load also shows what it left behind.
        ASSERT_TRUE(g_Grp->LoadSprite(4, longestName.c_str())) << "95 characters load";
        EXPECT_FALSE(g_Grp->LoadSprite(4, c.name.c_str())) << c.what;
        const SpriteSheet& s = g_Grp->sheets[4];
        EXPECT_EQ(s.frameCount, 0) << c.what;
        EXPECT_EQ(s.frames, nullptr) << c.what;
        EXPECT_EQ(s.texture, nullptr) << c.what;
        // Set before the blits to show that a blit which draws nothing leaves the pending angle as
        // it was.
        g_Grp->rotateAngle = 10;
        g_Grp->SpriteBlt(4, 0, 10, 10, 0);
        g_Grp->SpriteBlt3(4, 0, 10, 10, 2, 2, 255, 0x1000, 0, 0);
        g_Grp->SpriteBlt4(4, 0, 10, 10, 0, 0, 4, 4, 255, 0, 0, 0);
        EXPECT_TRUE(Draws().empty()) << c.what;
        EXPECT_EQ(g_Grp->rotateAngle, 10) << c.what;
        EXPECT_EQ(g_Grp->GetSpriteSizeX(4, 0), 0) << c.what;
    }
    // Loose images follow the same rules: a name too long, a picture that does not decode and a
    // null name all give null.
    EXPECT_EQ(g_Grp->LoadImage(longName.c_str()), nullptr);
    EXPECT_EQ(g_Grp->LoadImage("garbage"), nullptr);
    EXPECT_EQ(g_Grp->LoadImage(nullptr), nullptr);
    EXPECT_FALSE(g_Grp->LoadSprite(4, nullptr));
    // This name loads into slot 4, so the slot number alone is the reason for the refusal.
    EXPECT_FALSE(g_Grp->LoadSprite(14, longestName.c_str()));
    engine::FileUtils::Get()->SetPopupNotify(true);
}

TEST_F(SheetTest, TruncatedEntriesReadAsZeroAndDrawNothing) {
    std::vector<unsigned char> table =
        WithCount(FrameTable({{0x01, 0, 0, 8, 8, 4, 4, {1, 2, 3, 4}, {}}, {0x00, 2, 3, 9, 9, 1, 1, {}, {}}}), 3);
    // The full table is 2 + 21 + 13 = 36 bytes, and 28 remain. The second entry starts at 23 and
    // keeps its flags, srcX and srcY; its size and centre are gone. The count of 3 also promises a
    // third entry with no bytes at all.
    table.resize(table.size() - 8);  // the second entry stops after srcY
    WriteAsset("short.ani", table);
    WriteAssetPng("short.png", 16, 16, nullptr);
    // A short table is not a failed load: the stated count stands, and whole entries before the
    // cut stay usable.
    ASSERT_TRUE(g_Grp->LoadSprite(6, "short"));
    EXPECT_EQ(g_Grp->sheets[6].frameCount, 3);
    EXPECT_EQ(g_Grp->GetSpriteSizeX(6, 0), 8);
    EXPECT_EQ(g_Grp->sheets[6].frames[1].srcY, 3);
    // Frame 1 lost its size and frame 2 has no data, so both measure 0 by 0, and the blits skip
    // them.
    for (int frame : {1, 2}) {
        EXPECT_EQ(g_Grp->GetSpriteSizeX(6, frame), 0);
        EXPECT_EQ(g_Grp->GetSpriteSizeY(6, frame), 0);
        g_Grp->SpriteBlt(6, frame, 10, 10, 0);
        g_Grp->SpriteBlt3(6, frame, 10, 10, 2, 2, 255, 0, 0, 0);
    }
    EXPECT_TRUE(Draws().empty());
}

TEST_F(SheetTest, DownloadedPicturesLoadByContentAndMissingOnesLeaveTheSlot) {
    const std::string dir = engine::FileUtils::Get()->GetWritablePath();
    WriteJpeg(dir + "photo.jpg.png", 24, 12, 200, 40, 40);  // a JPEG whatever its name says
    WritePng(dir + "pic_my.png", 10, 20, nullptr);
    // Too short to be a picture, but the file exists, so this takes the path of a failed decode
    // and not that of a missing file.
    std::vector<unsigned char> bad = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};
    FILE* f = std::fopen((dir + "broken.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bad.data(), 1, bad.size(), f);
    // Closing flushes the bytes to disk before the loader opens the file.
    std::fclose(f);

    g_Grp->LoadImage_DownLoads(5, "photo.jpg.png");
    ASSERT_NE(g_Image[5], nullptr);
    // The stored width comes back, so the JPEG was really decoded in spite of its .png ending.
    EXPECT_EQ(g_Image[5]->GetTexture()->Width(), 24);
    g_Grp->LoadImage_DownLoads(6, "pic_my.png");
    ASSERT_NE(g_Image[6], nullptr);
    EXPECT_EQ(g_Image[6]->GetTexture()->Height(), 20);
    // A failed download load must leave this same sprite in the slot. LoadSprite does the
    // opposite: its failure empties the slot.
    engine::Sprite* kept = g_Image[6];
    g_Grp->LoadImage_DownLoads(6, "no_such_file.png");
    g_Grp->LoadImage_DownLoads(6, "broken.png");
    EXPECT_EQ(g_Image[6], kept);
    // One past the last slot index. The call must return without storing anything.
    g_Grp->LoadImage_DownLoads(IMAGE_SLOTS, "pic_my.png");
    for (int slot : {5, 6}) {
        g_Grp->UnloadImage(g_Image[slot]);
        // g_Image is global and outlives the test, so the pointer is cleared after unloading and
        // nothing later finds a freed sprite.
        g_Image[slot] = nullptr;
    }
    // Unloading null is allowed and does nothing.
    g_Grp->UnloadImage(nullptr);
}

}  // namespace
