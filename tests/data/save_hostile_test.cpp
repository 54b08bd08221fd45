// Saves and content files in hostile places: a save that exists but cannot
// be read, a name the save's temporary file cannot take, FIFOs where files
// should be. Nothing blocks, and an existing save is never written over.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "data/DataFileCtrl.h"
#include "data_fixture.h"

namespace {

// Runs body in a child that a hang kills: the exit status says how it went.
// The alarm only turns a blocked call into a failure, it measures nothing.
int RunGuarded(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(20);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(DataTest, AnUnreadableSaveIsNeverOverwritten) {
    FillProgress(3);
    ASSERT_TRUE(files.SaveData());
    const Bytes kept = ReadBytes(SavePath());
    ASSERT_EQ(chmod(SavePath().c_str(), 0), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    // Root reads any file: the check runs as an unprivileged user then.
    const int rc = RunGuarded([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
        CFileManager fresh;
        StartUpProgress();
        if (fresh.LoadData()) return 11;
        if (!fresh.saveBlocked) return 12;
        if (g_Hint != 10) return 13;  // the start-up values stand
        g_Hint = 99;
        if (fresh.SaveData()) return 14;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(chmod(SavePath().c_str(), 0644), 0);
    EXPECT_EQ(ReadBytes(SavePath()), kept);
}

TEST_F(DataTest, ASaveInPlaceThatIsNoFileBlocksSavingAndIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<int(const std::string&)> make;
    };
    const Case cases[] = {
        {"a directory", [](const std::string& p) { return mkdir(p.c_str(), 0755); }},
        {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0644); }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.make(SavePath()), 0) << c.what;
        testing::internal::CaptureStderr();
        const int rc = RunGuarded([&] {
            CFileManager fresh;
            if (fresh.LoadData() || !fresh.saveBlocked) return 1;
            return fresh.SaveData() ? 2 : 0;
        });
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, 0) << c.what;
        struct stat st;
        ASSERT_EQ(lstat(SavePath().c_str(), &st), 0) << c.what;
        EXPECT_FALSE(S_ISREG(st.st_mode)) << c.what << ": left as it was";
        std::filesystem::remove(SavePath());
    }
    // Said once, on stderr, naming the file.
    CFileManager fresh;
    ASSERT_EQ(mkdir(SavePath().c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fresh.LoadData());
    EXPECT_FALSE(fresh.SaveData());
    EXPECT_FALSE(fresh.SaveData());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "save: cannot read \"" + SavePath() + "\" (not a regular file): playing on without saving\n");
}

TEST_F(DataTest, ALeftoverInTheTemporaryNameDoesNotBlockSaving) {
    ASSERT_EQ(mkdir((dir + "gamedata.tmp").c_str(), 0755), 0);
    ASSERT_TRUE(WriteBytes(dir + "gamedata.tmp/inside", {1, 2, 3}));
    FillProgress(4);
    EXPECT_TRUE(files.SaveData());
    EXPECT_EQ(ReadBytes(SavePath()), CurrentImage());
    FillProgress(5);
    EXPECT_TRUE(files.SaveData());
    EXPECT_EQ(ReadBytes(SavePath()), CurrentImage());
    // Only the save and the leftover are there: no temporary file stays behind.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        ++entries;
        const std::string name = e.path().filename();
        EXPECT_TRUE(name == "gamedata" || name == "gamedata.tmp") << name;
    }
    EXPECT_EQ(entries, 2);
    EXPECT_TRUE(FileExists(dir + "gamedata.tmp/inside"));
}

TEST_F(DataTest, AFailedSaveIsReported) {
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    const int rc = RunGuarded([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
        CFileManager fresh;
        return fresh.SaveData() ? 1 : 0;
    });
    EXPECT_EQ(rc, 0);
    chmod(dir.c_str(), 0755);
    // The report names the file and the reason.
    testing::internal::CaptureStderr();
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(files.SaveData());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "save: cannot write \"" + dir + "gamedata\": No such file or directory\n");
    ASSERT_TRUE(std::filesystem::create_directories(dir));
}

TEST_F(DataTest, AFifoInPlaceOfAContentFileReadsAsMissing) {
    std::filesystem::create_directories(dir + "data");
    ASSERT_EQ(mkfifo((dir + "data/color.inf").c_str(), 0644), 0);
    const int rc = RunGuarded([] {
        DataFileCtrl file;
        std::vector<unsigned char> bytes;
        if (file.Open("data/color.inf")) return 1;
        return engine::FileUtils::Get()->GetFileData("data/color.inf", &bytes) ? 2 : 0;
    });
    EXPECT_EQ(rc, 0);
}

}  // namespace
