// A save that fails or dies at any point leaves either the previous save or
// the new one on disk, whole: never a mix, a short file or nothing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "data/SaveImage.h"
#include "data_fixture.h"

namespace {

enum Call { OPEN, WRITE, FSYNC, CLOSE, RENAME, SYNC_DIR };
const char* const kCallNames[] = {"open", "write", "fsync", "close", "rename", "syncDir"};

// What the seam does to the calls of one save, counted from 1.
struct Injection {
    int failAt = 0;
    int failErrno = 0;
    int shortAt = 0;  // a write that takes only half of what it is given
    int stopAfter = 0;
    int calls = 0;
    std::vector<Call> seen;
};
Injection g_injection;
SaveFileOps g_system;

// True when this call is to fail; errno is then set.
bool Begin(Call call) {
    g_injection.seen.push_back(call);
    if (++g_injection.calls != g_injection.failAt) return false;
    errno = g_injection.failErrno;
    return true;
}

// A crash right after the call: nothing of the save's own clean-up runs.
void End() {
    if (g_injection.calls == g_injection.stopAfter) _exit(0);
}

int SeamOpen(const char* path, int flags, mode_t mode) {
    if (Begin(OPEN)) return -1;
    const int fd = g_system.open(path, flags, mode);
    End();
    return fd;
}

ssize_t SeamWrite(int fd, const void* buf, size_t n) {
    if (Begin(WRITE)) return -1;
    if (g_injection.calls == g_injection.shortAt && n > 1) n /= 2;
    const ssize_t rc = g_system.write(fd, buf, n);
    End();
    return rc;
}

int SeamFsync(int fd) {
    if (Begin(FSYNC)) return -1;
    const int rc = g_system.fsync(fd);
    End();
    return rc;
}

int SeamClose(int fd) {
    // A failed close still releases the descriptor, as on Linux.
    const bool fail = Begin(CLOSE);
    const int rc = g_system.close(fd);
    End();
    return fail ? -1 : rc;
}

int SeamRename(const char* from, const char* to) {
    if (Begin(RENAME)) return -1;
    const int rc = g_system.rename(from, to);
    End();
    return rc;
}

int SeamSyncDir(const char* dir) {
    if (Begin(SYNC_DIR)) return -1;
    const int rc = g_system.syncDir(dir);
    End();
    return rc;
}

class SaveCrashTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        g_system = SystemSaveFileOps();
        g_SaveFileOps = SaveFileOps{SeamOpen, SeamWrite, SeamFsync, SeamClose, SeamRename, SeamSyncDir};
        FillProgress(1);
        oldImage = CurrentImage();
        ASSERT_TRUE(files.SaveData());
        FillProgress(2);
        newImage = CurrentImage();
    }

    void Inject(const Injection& injection) { g_injection = injection; }

    // The file on disk and what a fresh start loads from it.
    void ExpectOnDisk(const Bytes& expected, const std::string& what) {
        EXPECT_EQ(ReadBytes(SavePath()), expected) << what;
        StartUpProgress();
        EXPECT_TRUE(files.LoadData()) << what;
        EXPECT_EQ(CurrentImage(), expected) << what;
        FillProgress(2);
    }

    // The calls a save makes when nothing goes wrong.
    std::vector<Call> CleanSequence() {
        Inject({});
        EXPECT_TRUE(files.SaveData());
        const std::vector<Call> seen = g_injection.seen;
        RestoreOld();
        return seen;
    }

    // Puts the old save back on disk and the new values in memory.
    void RestoreOld() {
        Inject({});
        FillProgress(1);
        EXPECT_TRUE(files.SaveData());
        FillProgress(2);
    }

    Bytes oldImage, newImage;
};

TEST_F(SaveCrashTest, EveryFailingCallKeepsOneWholeSave) {
    const std::vector<Call> sequence = CleanSequence();
    ASSERT_EQ(sequence, (std::vector<Call>{OPEN, WRITE, FSYNC, CLOSE, RENAME, SYNC_DIR}));
    int cases = 0;
    for (int at = 1; at <= static_cast<int>(sequence.size()); ++at) {
        for (int err : {ENOSPC, EIO}) {
            const std::string what = std::string(kCallNames[sequence[at - 1]]) + " fails with " + std::to_string(err);
            Injection injection;
            injection.failAt = at;
            injection.failErrno = err;
            Inject(injection);
            const bool saved = files.SaveData();
            // Only the directory sync comes after the new file is in place.
            const bool replaced = sequence[at - 1] == SYNC_DIR;
            EXPECT_EQ(saved, replaced) << what;
            ExpectOnDisk(replaced ? newImage : oldImage, what);
            EXPECT_FALSE(FileExists(dir + "gamedata.tmp")) << what;
            RestoreOld();
            ++cases;
        }
    }
    // A short write is carried on; a short write on a full disk is a failure.
    struct ShortCase {
        const char* what;
        int failAt;
        bool saved;
    };
    for (const ShortCase& c : {ShortCase{"short write", 0, true}, ShortCase{"short write, then disk full", 3, false}}) {
        Injection injection;
        injection.shortAt = 2;
        injection.failAt = c.failAt;
        injection.failErrno = ENOSPC;
        Inject(injection);
        EXPECT_EQ(files.SaveData(), c.saved) << c.what;
        ExpectOnDisk(c.saved ? newImage : oldImage, c.what);
        RestoreOld();
        ++cases;
    }
    std::printf("[ failure injection: %d cases ]\n", cases);
}

TEST_F(SaveCrashTest, StoppingAfterEveryCallKeepsOneWholeSave) {
    const std::vector<Call> sequence = CleanSequence();
    int renameAt = 0;
    for (size_t i = 0; i < sequence.size(); ++i)
        if (sequence[i] == RENAME) renameAt = static_cast<int>(i) + 1;
    ASSERT_GT(renameAt, 0);
    for (int after = 1; after <= static_cast<int>(sequence.size()); ++after) {
        const std::string what = std::string("stopped after ") + kCallNames[sequence[after - 1]];
        Injection injection;
        injection.stopAfter = after;
        Inject(injection);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            files.SaveData();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << what;
        ExpectOnDisk(after >= renameAt ? newImage : oldImage, what);
        // Whatever the crash left behind, the next save goes through.
        Inject({});
        ASSERT_TRUE(files.SaveData()) << what;
        ExpectOnDisk(newImage, what + ", then saved again");
        RestoreOld();
    }
    std::printf("[ crash points: %zu ]\n", sequence.size());
}

// The image whose hint field carries its seed.
Bytes SeededImage(unsigned seed) {
    FillProgress(seed);
    g_Hint = static_cast<int>(seed);
    return CurrentImage();
}

int RoundsFromEnv() {
    const char* env = std::getenv("LOOMTRAIL_KILL_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 1000;
}

// A child saves different images in a loop and is killed at a random moment;
// each time "gamedata" must be one of the images it wrote, whole.
TEST_F(DataTest, KilledWhileSavingLeavesAWholeImage) {
    const int rounds = RoundsFromEnv();
    const unsigned kPerRound = 1000000;
    Bytes onDisk = SeededImage(0);
    ASSERT_TRUE(files.SaveData());
    unsigned lastSeed = 0;
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int replaced = 0, tempLeft = 0;
    for (int round = 0; round < rounds; ++round) {
        const unsigned base = static_cast<unsigned>(round + 1) * kPerRound;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned seed = base;; ++seed) {
                SeededImage(seed);
                files.SaveData();
            }
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const Bytes file = ReadBytes(SavePath());
        ASSERT_EQ(file.size(), static_cast<size_t>(SAVE_FILE_SIZE)) << "round " << round;
        uint32_t seed = 0;
        for (int i = 0; i < 4; ++i) seed |= static_cast<uint32_t>(file[static_cast<size_t>(i)]) << (8 * i);
        const bool fromThisRound = seed >= base && seed < base + kPerRound;
        ASSERT_TRUE(fromThisRound || seed == lastSeed) << "round " << round << " seed " << seed;
        ASSERT_EQ(file, SeededImage(seed)) << "round " << round << " seed " << seed;
        if (seed != lastSeed) ++replaced;
        if (FileExists(dir + "gamedata.tmp")) ++tempLeft;
        lastSeed = seed;
    }
    std::printf("[ %d kills: %d found a new save, %d left a partial temporary file, none a torn save ]\n", rounds,
                replaced, tempLeft);
}

}  // namespace
