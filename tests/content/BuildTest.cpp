// The content build: refusals of bad sources, no partial output, and a
// sample of shipped stages made again byte for byte.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ContentBuild.h"
#include "FileOut.h"
#include "Generator.h"

namespace {

using content::IndexedPicture;
using content::StagePlan;
using content::Subject;

const std::string kSources = std::string(LOOMTRAIL_SOURCE_DIR) + "/assets/content";

Subject MakeSubject(int list, int block, const std::string& title) {
    Subject s;
    s.list = list;
    s.block = block;
    s.title = title;
    s.line = 7;
    return s;
}

// Every pixel gets palette index 9, which counts as a stitch, so each block of the picture becomes
// a sub-stage. Index 2 is the one that means no stitch.
IndexedPicture Filled(int w, int h) {
    IndexedPicture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(static_cast<size_t>(w) * h, 9);
    return p;
}

// Each case breaks one rule and keeps the others, so the expected text can only come from that
// rule. A width of 21 leaves 1 over with blocks of 5, while 20 and 26 divide evenly by 4 and 13
// and fail on the block size alone. A 35 x 35 picture in blocks of 5 has 7 x 7 = 49 stitched
// blocks, above 44.
TEST(ContentBuild, RefusesBadStagesNamingThem) {
    struct Case {
        Subject subject;
        IndexedPicture picture;
        const char* why;
    } cases[] = {
        {MakeSubject(0, 5, "Red Apple"), Filled(21, 20), "not a whole number"},
        {MakeSubject(0, 4, "Red Apple"), Filled(20, 20), "outside 5..12"},
        {MakeSubject(3, 13, "Red Apple"), Filled(26, 26), "outside 5..12"},
        {MakeSubject(0, 5, "Red Apple"), Filled(35, 35), "more than 44"},
        {MakeSubject(1, 6, std::string(40, 'x')), Filled(30, 30), "longer than 39"},
        {MakeSubject(0, 5, "Red Apple"), IndexedPicture{20, 20, std::vector<uint8_t>(400, 2)}, "no stitch"},
    };
    for (const Case& c : cases) {
        StagePlan plan;
        std::string error;
        // The plan is refused as stage 0 of a list of one, and the error must give the reason, the
        // list's name and the source line.
        EXPECT_FALSE(content::PlanStage(c.subject, c.picture, 0, 1, &plan, &error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find(content::kListNames[c.subject.list]), std::string::npos) << error;
        EXPECT_NE(error.find("subjects.txt:7"), std::string::npos) << error;
    }
    // The largest legal stage: 44 stitched blocks of a 7 x 7 grid.
    IndexedPicture picture = Filled(35, 35);
    // Clears the first five blocks of the bottom block row, pixel rows 30 to 34 and columns 0 to
    // 24, which leaves 49 - 5 = 44 stitched blocks, exactly the limit.
    for (int i = 0; i < 5; ++i) {
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) picture.pixels[(30 + y) * 35 + i * 5 + x] = 2;
        }
    }
    StagePlan plan;
    std::string error;
    EXPECT_TRUE(content::PlanStage(MakeSubject(0, 5, "Red Apple"), picture, 0, 1, &plan, &error)) << error;
    EXPECT_EQ(plan.blocks.size(), 44u);
}

TEST(ContentBuild, RefusesABoardWithMoreThanSeventeenColours) {
    StagePlan plan;
    std::string error;
    // A 12 x 12 picture with blocks of 12 is a single block, so the plan needs just the one board
    // that is put in by hand below.
    ASSERT_TRUE(content::PlanStage(MakeSubject(3, 12, "Castle"), Filled(12, 12), 0, 1, &plan, &error));
    content::StageBoards boards;
    boards.boards.resize(1);
    content::GeneratedBoard& b = boards.boards[0];
    ASSERT_TRUE(content::MakeRandomBoard(12, 30, 5, &b.puzzle, &b.solution));
    b.pairs = b.puzzle.colours;
    // Guards the setup: with 17 colours or fewer StageFiles would have no reason to refuse, and
    // the checks below would say nothing about the limit.
    ASSERT_GT(b.pairs, 17);
    std::map<std::string, std::vector<unsigned char>> files;
    content::Palette palette;
    EXPECT_FALSE(content::StageFiles(plan, boards, palette, 1, &files, &error));
    EXPECT_NE(error.find("more than 17"), std::string::npos) << error;
    EXPECT_NE(error.find("Castle"), std::string::npos) << error;
}

// Counts files at any depth. A directory that cannot be opened counts as 0, so a build that never
// created its output folder passes as well as one that left it empty.
int CountFiles(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
    int n = 0;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        // Without this skip the recursion would enter the same directory or its parent again and
        // not end.
        if (name == "." || name == "..") continue;
        struct stat st;
        std::string path = dir + "/" + name;
        // An entry that stat cannot read falls to the other branch and counts as a file, so it is
        // not overlooked.
        if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            n += CountFiles(path);
        } else {
            ++n;
        }
    }
    closedir(d);
    return n;
}

bool CopyFile(const std::string& from, const std::string& to) {
    std::vector<unsigned char> bytes;
    // The write runs only after a successful read, so a missing source leaves no empty copy
    // behind.
    return content::ReadWholeFile(from, &bytes) && content::WriteFileAtomic(to, bytes);
}

// A bad picture among good ones stops the build before anything is written.
TEST(ContentBuild, WritesNothingWhenASourceIsBad) {
    std::string src = std::string(LOOMTRAIL_BINARY_DIR) + "/content-bad-sources";
    std::string out = std::string(LOOMTRAIL_BINARY_DIR) + "/content-bad-out";
    // Leftovers of an earlier run would be counted as output of this one, so both folders go
    // before the test as well as after it.
    std::system(("rm -rf " + src + " " + out).c_str());
    content::ContentSources sources;
    std::string error;
    ASSERT_TRUE(content::LoadSources(kSources, &sources, &error)) << error;
    ASSERT_TRUE(CopyFile(kSources + "/subjects.txt", src + "/subjects.txt"));
    ASSERT_TRUE(CopyFile(kSources + "/palette.txt", src + "/palette.txt"));
    for (size_t i = 0; i < sources.subjects.size(); ++i) {
        std::string name = "/pictures/" + sources.subjects[i].FileName() + ".txt";
        ASSERT_TRUE(CopyFile(kSources + name, src + name));
    }
    // The last subject's picture loses a column.
    IndexedPicture bad = sources.pictures.back();
    // The pixels lie in one flat array, row after row, so lowering the width alone would shift
    // every later row. The picture is rebuilt from the columns that stay, and its width is then no
    // longer a whole number of blocks.
    IndexedPicture cut;
    cut.width = bad.width - 1;
    cut.height = bad.height;
    for (int y = 0; y < bad.height; ++y) {
        for (int x = 0; x < cut.width; ++x) cut.pixels.push_back(bad.At(x, y));
    }
    std::string text = content::FormatPicture(cut);
    ASSERT_TRUE(content::WriteFileAtomic(src + "/pictures/" + sources.subjects.back().FileName() + ".txt",
                                         std::vector<unsigned char>(text.begin(), text.end())));
    content::BuildOptions options;
    options.sourceDir = src;
    options.outDir = out;
    content::BuildSummary summary;
    EXPECT_FALSE(content::BuildContent(options, &summary, &error));
    // The bad picture belongs to the last subject, so a build that wrote each stage as it went
    // would already have left files for the good ones before it. The title in the error shows that
    // the refusal came from this picture.
    EXPECT_NE(error.find(sources.subjects.back().title), std::string::npos) << error;
    EXPECT_EQ(CountFiles(out), 0);
    std::system(("rm -rf " + src + " " + out).c_str());
}

// Stages are made again from their seeds alone and must match the shipped
// files byte for byte: the smallest stage of each list.
TEST(ContentBuild, ShippedStagesAreMadeAgainByteForByte) {
    content::ContentSources sources;
    std::string error;
    ASSERT_TRUE(content::LoadSources(kSources, &sources, &error)) << error;
    content::Generator generator;
    content::BuildOptions defaults;
    for (int list = 0; list < content::kListCount; ++list) {
        std::vector<StagePlan> plans;
        int index = 0;
        for (size_t i = 0; i < sources.subjects.size(); ++i) {
            if (sources.subjects[i].list != list) continue;
            StagePlan plan;
            // The index counts only the subjects of this list, in source order, and goes up once
            // for each plan made. Pictures share the position of their subject in the sources,
            // hence the plain i there.
            ASSERT_TRUE(content::PlanStage(sources.subjects[i], sources.pictures[i], index++,
                                           content::kStagesPerList[list], &plan, &error))
                << error;
            plans.push_back(plan);
        }
        // Points into the vector, so no plan may be added from here on. The comparison is strict,
        // so among equally small stages the first one stays.
        const StagePlan* smallest = &plans[0];
        for (const StagePlan& p : plans) {
            if (p.blocks.size() < smallest->blocks.size()) smallest = &p;
        }
        // Its stage number: the shipped map that carries its title.
        int number = 0;
        for (int m = 1; m <= content::kStagesPerList[list] && number == 0; ++m) {
            std::vector<unsigned char> map;
            std::string path = std::string(LOOMTRAIL_TEST_ASSETS) + "/data/" + content::kListNames[list] + "/" +
                               std::to_string(m) + ".wrd";
            ASSERT_TRUE(content::ReadWholeFile(path, &map)) << path;
            // The compared bytes include the zero that ends the title, so a title that is only the
            // beginning of a longer one does not match.
            if (std::string(reinterpret_cast<const char*>(map.data()), smallest->subject.title.size() + 1) ==
                smallest->subject.title + '\0') {
                number = m;
            }
        }
        ASSERT_GT(number, 0) << smallest->subject.title;
        content::StageBoards boards;
        // The default seed has to be the one the shipped content was built with, or the boards
        // would come out different.
        ASSERT_TRUE(content::MakeStageBoards(*smallest, defaults.seed, &generator, &boards, &error)) << error;
        std::map<std::string, std::vector<unsigned char>> files;
        ASSERT_TRUE(content::StageFiles(*smallest, boards, sources.palette, number, &files, &error)) << error;
        // One puzzle file for each block, plus the stage's map and its preview: a stage of 4
        // blocks gives 6 files.
        EXPECT_EQ(files.size(), smallest->blocks.size() + 2);
        for (const auto& f : files) {
            std::vector<unsigned char> shipped;
            ASSERT_TRUE(content::ReadWholeFile(std::string(LOOMTRAIL_TEST_ASSETS) + "/" + f.first, &shipped))
                << f.first;
            // The keys are paths below the asset root, so each one also finds its shipped
            // counterpart. A difference does not stop the loop, and all differing files of the
            // stage are reported.
            EXPECT_TRUE(shipped == f.second) << f.first << " differs from a fresh build";
        }
    }
}

}  // namespace
