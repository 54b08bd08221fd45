// The binary reader: both byte orders, reads at and past the end, and the
// states before open and after close.
#include <cstring>

#include "data/DataFileCtrl.h"
#include "data_fixture.h"

namespace {

enum Op { BYTE, SHORT, INT };

// Gives the tables one entry point for the three reads. The result is an int, so callers cast it
// to unsigned before comparing; the bytes FE FF FF FF then match 0xFFFFFFFE instead of showing up
// as -2.
int ReadOp(DataFileCtrl* f, Op op) {
    switch (op) {
        case BYTE: return f->ReadByte();
        case SHORT: return f->ReadShort();
        case INT: return f->ReadInt();
    }
    return -1;
}

struct OrderCase {
    Bytes bytes;
    Op op;
    bool reverse;
    unsigned expected;
};

// Without reverse the first byte is the low one, so 12 34 reads as 0x3412; with reverse it reads
// as 0x1234. The 0xFF and 0x80 rows pin down that shorts and bytes are not sign-extended: they
// must give 65535 and 128, not negative numbers.
TEST(DataFileCtrl, ByteOrders) {
    const OrderCase cases[] = {
        {{0x12, 0x34}, SHORT, false, 0x3412},
        {{0x12, 0x34}, SHORT, true, 0x1234},
        {{0xFF, 0xFF}, SHORT, false, 65535},
        {{0xFF, 0xFF}, SHORT, true, 65535},
        {{0x01, 0x02, 0x03, 0x04}, INT, false, 0x04030201},
        {{0x01, 0x02, 0x03, 0x04}, INT, true, 0x01020304},
        {{0xFE, 0xFF, 0xFF, 0xFF}, INT, false, 0xFFFFFFFE},
        {{0x80}, BYTE, false, 128},
        {{0x80}, BYTE, true, 128},
    };
    for (const OrderCase& c : cases) {
        DataFileCtrl f;
        ASSERT_TRUE(f.OpenMemory(c.bytes.data(), c.bytes.size(), c.reverse));
        EXPECT_EQ(static_cast<unsigned>(ReadOp(&f, c.op)), c.expected) << "op " << c.op << " reverse " << c.reverse;
        // A read must consume exactly its own width, which here is the whole input.
        EXPECT_EQ(f.position, c.bytes.size());
        f.Close();
    }
}

// A value that runs past the end takes what remains, missing bytes zero, and
// the position stops at the end; a read at the end returns 0 and stays put.
struct EndCase {
    Bytes bytes;
    // Bytes consumed one at a time before the read under test; 3 puts the reader exactly at the
    // end.
    int skip;
    Op op;
    bool reverse;
    unsigned expected;
    uint64_t positionAfter;
};

// Missing bytes count as zeros that follow the real ones, so byte order decides where they land.
// After skipping one byte, 22 33 is left: a plain int is 0x00003322, a reversed one 0x22330000.
TEST(DataFileCtrl, ReadsAtAndPastTheEnd) {
    const EndCase cases[] = {
        {{0x11, 0x22, 0x33}, 3, BYTE, false, 0, 3},        {{0x11, 0x22, 0x33}, 3, SHORT, false, 0, 3},
        {{0x11, 0x22, 0x33}, 3, INT, false, 0, 3},         {{0x11, 0x22, 0x33}, 2, SHORT, false, 0x33, 3},
        {{0x11, 0x22, 0x33}, 2, SHORT, true, 0x3300, 3},   {{0x11, 0x22, 0x33}, 1, INT, false, 0x3322, 3},
        {{0x11, 0x22, 0x33}, 1, INT, true, 0x22330000, 3}, {{0x11, 0x22, 0x33}, 0, INT, false, 0x332211, 3},
    };
    for (const EndCase& c : cases) {
        DataFileCtrl f;
        ASSERT_TRUE(f.OpenMemory(c.bytes.data(), c.bytes.size(), c.reverse));
        for (int i = 0; i < c.skip; ++i) f.ReadByte();
        EXPECT_EQ(static_cast<unsigned>(ReadOp(&f, c.op)), c.expected) << "skip " << c.skip << " op " << c.op;
        EXPECT_EQ(f.position, c.positionAfter);
        f.Close();
    }
}

TEST(DataFileCtrl, BlockReadPastTheEndZeroFillsAndStaysInside) {
    const Bytes bytes = {1, 2, 3, 4, 5};
    DataFileCtrl f;
    ASSERT_TRUE(f.OpenMemory(bytes.data(), bytes.size(), false));
    char dst[8];
    // A filler that is neither data nor zero, so bytes that were zero-filled can be told from
    // bytes never written. It also fits in a signed char, so the later comparison with 0x7F holds
    // whichever way char is signed.
    std::memset(dst, 0x7F, sizeof dst);
    f.Read(dst, 2);
    // Asks for six bytes with three left: 3, 4, 5 are copied and the other three become zero.
    f.Read(dst + 2, 6);
    const char expected[8] = {1, 2, 3, 4, 5, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(dst, expected, sizeof dst));
    EXPECT_EQ(f.position, 5u);
    // At the end nothing is copied at all.
    std::memset(dst, 0x7F, sizeof dst);
    f.Read(dst, 4);
    // A negative length must leave the buffer alone too.
    f.Read(dst, -1);
    EXPECT_EQ(dst[0], 0x7F);
    f.Close();
}

TEST_F(DataTest, OpenReadsAssetsAndMissingFilesReadAsZero) {
    ASSERT_TRUE(WriteBytes(dir + "data/t.bin", {0x34, 0x12, 0x78, 0x56}));
    DataFileCtrl f;
    ASSERT_TRUE(f.Open("data/t.bin"));
    EXPECT_EQ(f.GetSize(), 4);
    EXPECT_EQ(f.ReadShort(), 0x1234);
    EXPECT_FALSE(f.reverseEndian);
    f.Close();
    EXPECT_EQ(f.ReadShort(), 0);  // after Close
    f.Close();                    // twice is harmless

    // The same object is opened again after Close, now with the other byte order, so 34 12 reads
    // as 0x3412.
    ASSERT_TRUE(f.OpenReverseEndian("data/t.bin"));
    EXPECT_EQ(f.ReadShort(), 0x3412);
    f.Close();

    // After a failed open the reader acts as if closed: size 0, reads give 0, and a block read
    // leaves its target unchanged.
    EXPECT_FALSE(f.Open("data/none.bin"));
    EXPECT_FALSE(engine::FileUtils::Get()->IsPopupNotify());
    EXPECT_EQ(f.GetSize(), 0);
    EXPECT_EQ(f.ReadInt(), 0);
    char dst[2] = {9, 9};
    f.Read(dst, 2);
    EXPECT_EQ(dst[0], 9);
    f.Close();

    ASSERT_TRUE(WriteBytes(dir + "data/empty.bin", {}));
    // A file of zero bytes fails to open, just like a missing one.
    EXPECT_FALSE(f.Open("data/empty.bin"));
}

TEST(DataFileCtrl, NeverOpenedReaderIsClosed) {
    DataFileCtrl f;
    EXPECT_EQ(f.ReadByte(), 0);
    f.Close();
}

}  // namespace
