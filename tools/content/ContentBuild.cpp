/*
 * Builds the game's data files from a folder of text sources: subjects, a palette and one picture
 * per subject. Each picture is cut into square blocks, and each block with a stitch becomes a
 * sub-stage with a generated board. BuildContent runs the whole path: load, plan, make boards on
 * several threads, order them by grade, number the stages, encode into a map of path to bytes, and
 * only then write. Subjects, pictures, plans and stage boards are parallel arrays sharing one
 * index, so none may be reordered alone; the final numbering sorts a separate list of indices.
 */
#include "ContentBuild.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "ContactSheet.h"
#include "FileOut.h"
#include "LineColours.h"
#include "Png.h"
#include "Preview.h"
#include "Rng.h"

namespace content {

// PlanStages refuses sources whose number of subjects in a list differs from these, so adding or
// dropping a subject means changing the count here as well.
const int kStagesPerList[kListCount] = {71, 64, 64, 64};

namespace {

std::string StageName(const Subject& s) {
    return std::string(kListNames[s.list]) + " \"" + s.title + "\" (subjects.txt:" + std::to_string(s.line) + ")";
}

// Pairs wanted on a board of a block size, from the gentlest to the hardest.
void PairRange(int block, int* most, int* fewest) {
    // Both tables are indexed by the block size itself, hence the zeros for sizes 0 to 4, which
    // PlanStage refuses before a board is requested.
    static const int kMost[kMaxBlock + 1] = {0, 0, 0, 0, 0, 5, 6, 7, 8, 9, 10, 12, 13};
    static const int kFewest[kMaxBlock + 1] = {0, 0, 0, 0, 0, 3, 4, 5, 6, 7, 8, 9, 10};
    *most = kMost[block];
    *fewest = kFewest[block];
}

// The key index marks a cell without a stitch, so one cell of another index is enough. The block
// must lie inside the picture; PlanStage sees to that by accepting only whole numbers of blocks.
bool HasStitch(const IndexedPicture& p, int bx, int by, int block) {
    for (int y = by * block; y < (by + 1) * block; ++y) {
        for (int x = bx * block; x < (bx + 1) * block; ++x) {
            if (p.At(x, y) != kKeyIndex) return true;
        }
    }
    return false;
}

}  // namespace

// Fills *out step by step, so after a failure it may hold part of the sources and should not be
// used.
bool LoadSources(const std::string& dir, ContentSources* out, std::string* error) {
    *out = ContentSources();
    std::string text;
    std::string path = dir + "/subjects.txt";
    if (!ReadTextFile(path, &text)) return *error = "cannot read " + path, false;
    if (!ParseSubjects(text, path, &out->subjects, error)) return false;
    path = dir + "/palette.txt";
    if (!ReadTextFile(path, &text)) return *error = "cannot read " + path, false;
    if (!ParsePalette(text, path, &out->palette, error)) return false;
    // The blank cells of the pictures are recognised by index, not by colour, so the palette must
    // hold the key colour FE00FF (254, 0, 255) at that very index.
    const uint8_t* key = out->palette.rgb[kKeyIndex];
    if (key[0] != 254 || key[1] != 0 || key[2] != 255) {
        return *error = path + ": entry 2 must be the key colour FE00FF", false;
    }
    // With the key colour at a second index, a cell could look blank and still count as a stitch
    // in HasStitch.
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = out->palette.rgb[i];
        if (i != kKeyIndex && c[0] == 254 && c[1] == 0 && c[2] == 255) {
            return *error = path + ": entry " + std::to_string(i) + " is the key colour but not entry 2", false;
        }
    }
    // Pictures are appended in subject order, so pictures[i] belongs to subjects[i]; PlanStages
    // pairs them by that index.
    for (const Subject& s : out->subjects) {
        path = dir + "/pictures/" + s.FileName() + ".txt";
        IndexedPicture picture;
        if (!ReadTextFile(path, &text)) return *error = StageName(s) + ": cannot read " + path, false;
        if (!ParsePicture(text, path, &picture, error)) return false;
        out->pictures.push_back(picture);
    }
    return true;
}

// Checks one subject with its picture and lists the blocks that become sub-stages. *out is reset
// only once the title, block size and picture size have passed, so an earlier failure leaves it as
// it was.
bool PlanStage(const Subject& subject, const IndexedPicture& picture, int indexInList, int listSize, StagePlan* out,
               std::string* error) {
    const std::string name = StageName(subject);
    const int t = subject.block;
    // The length is counted in bytes, not letters, so a character that takes several bytes in the
    // source uses up more of the limit.
    if (subject.title.size() > static_cast<size_t>(kTitleBytes - 1)) {
        return *error = name + ": the title is longer than " + std::to_string(kTitleBytes - 1) + " bytes", false;
    }
    // Must come before the picture test, which divides by t: a block size of 0 would fail there.
    if (t < kMinBlock || t > kMaxBlock) {
        return *error = name + ": block size " + std::to_string(t) + " is outside 5..12", false;
    }
    if (picture.width < 1 || picture.height < 1 || picture.width % t != 0 || picture.height % t != 0) {
        return *error = name + ": the picture " + std::to_string(picture.width) + " x " +
                        std::to_string(picture.height) + " is not a whole number of " + std::to_string(t) + " x " +
                        std::to_string(t) + " blocks",
               false;
    }
    *out = StagePlan();
    out->subject = subject;
    out->picture = picture;
    out->indexInList = indexInList;
    out->listSize = listSize;
    out->gridWidth = picture.width / t;
    out->gridHeight = picture.height / t;
    // Blocks are collected row by row as by * gridWidth + bx. On a grid 4 wide, column 1 of row 2
    // is block 9, and StageFiles gets back 9 % 4 = 1 and 9 / 4 = 2. Blank blocks are left out, so
    // a position in blocks is not a block number.
    for (int by = 0; by < out->gridHeight; ++by) {
        for (int bx = 0; bx < out->gridWidth; ++bx) {
            if (HasStitch(picture, bx, by, t)) out->blocks.push_back(by * out->gridWidth + bx);
        }
    }
    // Later steps count on at least one sub-stage: BuildContent divides by the number of boards to
    // get a stage's mean grade.
    if (out->blocks.empty()) return *error = name + ": the picture has no stitch", false;
    if (static_cast<int>(out->blocks.size()) > kMaxSubStages) {
        return *error = name + ": " + std::to_string(out->blocks.size()) + " sub-stages, more than " +
                        std::to_string(kMaxSubStages),
               false;
    }
    return true;
}

// Derives the request from the board's place alone, so the same plan and seed ask for the same
// board whichever thread takes the job.
GenerateRequest BoardRequest(const StagePlan& plan, int board, uint64_t seed) {
    const int n = static_cast<int>(plan.blocks.size());
    // How far along the list and the stage this board is, 0..1000.
    int alongList = plan.listSize > 1 ? plan.indexInList * 1000 / (plan.listSize - 1) : 0;
    int alongStage = n > 1 ? board * 1000 / (n - 1) : 0;
    // The place in the list weighs 6 parts and the place in the stage 4. The last stage of a list
    // (1000) with the third of five boards (500) gives (6000 + 2000) / 10 = 800.
    int hardness = (alongList * 6 + alongStage * 4) / 10;
    int most = 0, fewest = 0;
    PairRange(plan.subject.block, &most, &fewest);
    GenerateRequest r;
    r.side = plan.subject.block;
    // Harder boards get fewer pairs, and the 500 rounds the reduction to the nearest whole. Block
    // size 12 at hardness 800 gives 13 - (3 * 800 + 500) / 1000 = 13 - 2 = 11.
    r.pairs = most - ((most - fewest) * hardness + 500) / 1000;
    // The same limit that StageFiles enforces before it chooses line colours.
    r.maxPairs = kMaxBoardColours;
    r.seed = MixSeed(seed, static_cast<uint64_t>(plan.subject.list), static_cast<uint64_t>(plan.indexInList),
                     static_cast<uint64_t>(board));
    return r;
}

// Puts a stage's boards in rising order of grade, so that later sub-stages are harder, and sets
// gradeSum, which BuildContent needs for numbering. Boards may change places freely because those
// of a stage share one size; StageFiles assigns them to blocks only afterwards.
void OrderStageBoards(StageBoards* b) {
    // Stable, so equal grades keep their making order on every machine.
    std::stable_sort(b->boards.begin(), b->boards.end(),
                     [](const GeneratedBoard& x, const GeneratedBoard& y) { return x.grade < y.grade; });
    b->gradeSum = 0;
    for (const GeneratedBoard& g : b->boards) b->gradeSum += g.grade;
}

// Makes the boards of a single stage on the calling thread and orders them itself. MakeAllBoards
// leaves the ordering to its caller.
bool MakeStageBoards(const StagePlan& plan, uint64_t seed, Generator* generator, StageBoards* out, std::string* error) {
    out->boards.assign(plan.blocks.size(), GeneratedBoard());
    for (size_t i = 0; i < plan.blocks.size(); ++i) {
        if (!generator->Generate(BoardRequest(plan, static_cast<int>(i), seed), &out->boards[i])) {
            return *error = StageName(plan.subject) + ": no board could be made for sub-stage " + std::to_string(i + 1),
                   false;
        }
    }
    OrderStageBoards(out);
    return true;
}

// Encodes one stage into *files and writes nothing to disk. The boards must already be in their
// final order, since boards[i] goes to blocks[i] and becomes sub-stage i + 1. A failure can leave
// some of the stage's files in the map.
bool StageFiles(const StagePlan& plan, const StageBoards& boards, const Palette& palette, int stageNumber,
                std::map<std::string, std::vector<unsigned char>>* files, std::string* error) {
    const Subject& s = plan.subject;
    const int t = s.block;
    const std::string list = kListNames[s.list];
    MapFile map;
    map.title = s.title;
    map.block = t;
    map.gridWidth = plan.gridWidth;
    map.gridHeight = plan.gridHeight;
    map.grid.assign(static_cast<size_t>(plan.gridWidth) * plan.gridHeight, 0);
    map.picture = plan.picture;
    for (size_t i = 0; i < plan.blocks.size(); ++i) {
        const GeneratedBoard& g = boards.boards[i];
        if (g.puzzle.width != t || g.puzzle.height != t)
            return *error = StageName(s) + ": board of the wrong size", false;
        // Tested before the colours are chosen, because lineColour has room for kMaxBoardColours
        // colours besides index 0.
        if (g.pairs > kMaxBoardColours) {
            return *error = StageName(s) + ": sub-stage " + std::to_string(i + 1) + " has " + std::to_string(g.pairs) +
                            " colours, more than " + std::to_string(kMaxBoardColours),
                   false;
        }
        int lineColour[kMaxBoardColours + 1];
        if (!ChooseLineColours(g.puzzle, g.solution, lineColour)) {
            return *error = StageName(s) + ": sub-stage " + std::to_string(i + 1) + " cannot be coloured", false;
        }
        const int block = plan.blocks[i];
        // The grid keeps 0 for blank blocks, so sub-stages are stored counting from 1, the same
        // number their .plz file carries.
        map.grid[block] = static_cast<int16_t>(i + 1);
        PuzzleFile pf;
        pf.width = pf.height = t;
        pf.title = s.title;
        const int bx = block % plan.gridWidth, by = block / plan.gridWidth;
        // Copies the block's own cells out of the picture, row by row. With blocks of 10, the one
        // at column 1, row 2 covers x 10..19 and y 20..29.
        for (int y = 0; y < t; ++y) {
            for (int x = 0; x < t; ++x) pf.colours.push_back(plan.picture.At(bx * t + x, by * t + y));
        }
        pf.codes = StitchCodes(g.puzzle, g.solution, lineColour);
        (*files)["data/" + list + "/" + std::to_string(stageNumber) + "_" + std::to_string(i + 1) + ".plz"] =
            EncodePuzzle(pf);
    }
    (*files)["data/" + list + "/" + std::to_string(stageNumber) + ".wrd"] = EncodeMap(map);
    Image preview = RenderPreview(plan.picture, palette);
    std::vector<unsigned char> png;
    if (!EncodePng(preview, &png)) return *error = StageName(s) + ": cannot encode the preview", false;
    (*files)["preview/" + list + "/" + std::to_string(stageNumber) + ".png"] = png;
    return true;
}

// Plans all stages, keeping them in subject order. A first pass counts each list, because
// PlanStage needs the final size to place a stage along it, and because a wrong count should fail
// before any planning.
bool PlanStages(const ContentSources& sources, std::vector<StagePlan>* plans, std::string* error) {
    int perList[kListCount] = {};
    for (const Subject& s : sources.subjects) ++perList[s.list];
    for (int l = 0; l < kListCount; ++l) {
        if (perList[l] != kStagesPerList[l]) {
            return *error = std::string("list ") + kListNames[l] + " has " + std::to_string(perList[l]) +
                            " main stages; the game shows " + std::to_string(kStagesPerList[l]),
                   false;
        }
    }
    plans->assign(sources.subjects.size(), StagePlan());
    int seen[kListCount] = {};
    for (size_t i = 0; i < sources.subjects.size(); ++i) {
        const Subject& s = sources.subjects[i];
        // seen counts per list, so a stage gets its place within its own list even when the
        // subjects of several lists are mixed.
        if (!PlanStage(s, sources.pictures[i], seen[s.list]++, perList[s.list], &(*plans)[i], error)) return false;
    }
    return true;
}

// Makes the boards of all stages on the given number of threads. On return each stage's boards are
// still in block order with gradeSum unset, so OrderStageBoards must follow.
bool MakeAllBoards(const std::vector<StagePlan>& plans, uint64_t seed, int threads, bool provePastBudget,
                   std::vector<StageBoards>* boards, std::string* error) {
    // Every board is one job; the biggest go first so the threads finish together.
    struct Job {
        int stage, board;
    };
    std::vector<Job> jobs;
    // All result slots are made before the threads start. Each job then writes to a slot of its
    // own and no vector grows meanwhile, so the results need no lock.
    boards->assign(plans.size(), StageBoards());
    for (size_t i = 0; i < plans.size(); ++i) {
        (*boards)[i].boards.assign(plans[i].blocks.size(), GeneratedBoard());
        for (size_t b = 0; b < plans[i].blocks.size(); ++b)
            jobs.push_back(Job{static_cast<int>(i), static_cast<int>(b)});
    }
    std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) {
        return plans[a.stage].subject.block > plans[b.stage].subject.block;
    });
    std::atomic<size_t> next(0);
    std::atomic<int> failed(-1);
    auto work = [&]() {
        // Each thread has its own generator, so none is shared between jobs that run at the same
        // time.
        Generator generator;
        // Each increment hands out an index once, so no two threads take the same job. After a
        // failure the others finish the board they are on and then stop.
        for (size_t j = next++; j < jobs.size() && failed < 0; j = next++) {
            const Job& job = jobs[j];
            GenerateRequest request = BoardRequest(plans[job.stage], job.board, seed);
            request.provePastBudget = provePastBudget;
            if (!generator.Generate(request, &(*boards)[job.stage].boards[job.board])) failed = job.stage;
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: 4 threads means three workers and this
    // one, and 1 or less means this one alone.
    for (int t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& t : workers) t.join();
    if (failed >= 0) return *error = StageName(plans[failed].subject) + ": no board could be made", false;
    return true;
}

// Returns false with *error set at the first failure, and fills *summary only on success. Failures
// up to the encoding of the last stage leave the output folder untouched.
bool BuildContent(const BuildOptions& options, BuildSummary* summary, std::string* error) {
    auto start = std::chrono::steady_clock::now();
    ContentSources sources;
    if (!LoadSources(options.sourceDir, &sources, error)) return false;
    // Check everything before anything is written.
    std::vector<StagePlan> plans;
    if (!PlanStages(sources, &plans, error)) return false;
    std::vector<StageBoards> boards;
    if (!MakeAllBoards(plans, options.seed, options.threads, true, &boards, error)) return false;
    // Must come before the numbering below, which reads the gradeSum set here.
    for (StageBoards& b : boards) OrderStageBoards(&b);
    // Number the stages of each list by mean grade, gentlest first.
    std::vector<int> order(plans.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Scaled by 1000 so that whole-number division keeps close means apart: sums of 7 over 2
    // boards and 10 over 3 would both give 3, but become 3500 and 3333.
    auto mean = [&](int i) { return boards[i].gradeSum * 1000 / static_cast<long>(boards[i].boards.size()); };
    // Comparing lists first keeps each list's stages together, which the restart of the numbering
    // relies on. Stages with equal means stay in subject order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (plans[a].subject.list != plans[b].subject.list) return plans[a].subject.list < plans[b].subject.list;
        return mean(a) < mean(b);
    });
    std::map<std::string, std::vector<unsigned char>> files;
    files["data/color.inf"] = EncodePalette(sources.palette);
    std::vector<SheetEntry> sheet;
    int number = 0, list = -1, boardCount = 0;
    for (int i : order) {
        if (plans[i].subject.list != list) {
            list = plans[i].subject.list;
            number = 0;
        }
        ++number;
        if (!StageFiles(plans[i], boards[i], sources.palette, number, &files, error)) return false;
        // The entry points into plans, so plans must not be resized until the contact sheet is
        // written.
        sheet.push_back(SheetEntry{&plans[i].picture, number, list});
        boardCount += static_cast<int>(boards[i].boards.size());
    }
    // Reached only when every stage has been encoded, so a stage that cannot be built never leaves
    // a half-updated set of files.
    for (const auto& f : files) {
        if (!WriteFileAtomic(options.outDir + "/" + f.first, f.second)) {
            return *error = "cannot write " + options.outDir + "/" + f.first, false;
        }
    }
    // The list folders hold this build's files only: a stage that lost
    // sub-stages must not keep its old boards.
    for (int l = 0; l < kListCount; ++l) {
        for (const std::string& folder :
             {std::string("data/") + kListNames[l], std::string("preview/") + kListNames[l]}) {
            // Runs after all writes have succeeded, so old files go only once the new ones are in
            // place. The name built here must match the map keys made in StageFiles exactly, or
            // fresh files would be deleted. The palette lies outside these folders and is not
            // touched.
            for (const std::string& name : ListFiles(options.outDir + "/" + folder)) {
                if (!files.count(folder + "/" + name))
                    std::remove((options.outDir + "/" + folder + "/" + name).c_str());
            }
        }
    }
    // The sheet is optional, and an empty path skips it. It comes last, so a failure here still
    // leaves the finished game files in place.
    if (!options.sheetPath.empty() && !WriteContactSheet(options.sheetPath, sheet, sources.palette, 3, 16)) {
        return *error = "cannot write the contact sheet " + options.sheetPath, false;
    }
    summary->stages = static_cast<int>(plans.size());
    summary->boards = boardCount;
    summary->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

}  // namespace content
