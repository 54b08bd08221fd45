// The whole content build: committed pictures in, the game's files out.
//
// Each main stage's picture is cut into square blocks; every block with a
// stitch gets a board of the block's size, generated from a seed made of the
// list, the subject's place in its list and the board's number, so any one
// stage can be made again on its own. A stage's boards are numbered from the
// gentlest; the stages of a list are ordered by their boards' mean grade.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameFiles.h"
#include "Generator.h"
#include "Sources.h"

namespace content {

// Main stages per list, as the game's stage lists expect them.
extern const int kStagesPerList[kListCount];
constexpr int kMaxSubStages = 44;
constexpr int kMinBlock = 5;
constexpr int kMaxBlock = 12;

struct StagePlan {
    Subject subject;
    IndexedPicture picture;
    int indexInList = 0;  // place in the subject list, 0 first
    int listSize = 1;
    int gridWidth = 0, gridHeight = 0;
    std::vector<int> blocks;  // grid index of each sub-stage's block, row-major
};

struct StageBoards {
    std::vector<GeneratedBoard> boards;  // sub-stage 1 first
    long gradeSum = 0;
};

struct ContentSources {
    std::vector<Subject> subjects;
    std::vector<IndexedPicture> pictures;  // one per subject
    Palette palette;
};

// Reads subjects.txt, palette.txt and pictures/ under dir.
bool LoadSources(const std::string& dir, ContentSources* out, std::string* error);

// Checks a subject's picture and cuts it into blocks; refuses (with a
// message naming the stage) a picture that is not whole blocks, a block
// size outside 5..12, more than 44 sub-stages or a title that does not fit.
bool PlanStage(const Subject& subject, const IndexedPicture& picture, int indexInList, int listSize, StagePlan* out,
               std::string* error);

// Plans every subject's stage, in the subjects' order; refuses a list with
// another number of main stages than the game shows.
bool PlanStages(const ContentSources& sources, std::vector<StagePlan>* plans, std::string* error);

// The generator's request for one board of a stage.
GenerateRequest BoardRequest(const StagePlan& plan, int board, uint64_t seed);

// Generates every board of every stage on threads, a board per job, in
// sub-stage order (not yet numbered from the gentlest). provePastBudget as in
// GenerateRequest; the build keeps it on.
bool MakeAllBoards(const std::vector<StagePlan>& plans, uint64_t seed, int threads, bool provePastBudget,
                   std::vector<StageBoards>* boards, std::string* error);

// Generates every board of the stage and numbers them from the gentlest.
bool MakeStageBoards(const StagePlan& plan, uint64_t seed, Generator* generator, StageBoards* out, std::string* error);
void OrderStageBoards(StageBoards* boards);

// The stage's files under their names relative to the content root.
bool StageFiles(const StagePlan& plan, const StageBoards& boards, const Palette& palette, int stageNumber,
                std::map<std::string, std::vector<unsigned char>>* files, std::string* error);

struct BuildOptions {
    std::string sourceDir;
    std::string outDir;
    std::string sheetPath;  // contact sheet; empty for none
    int threads = 1;
    uint64_t seed = 20240601;
};

struct BuildSummary {
    int stages = 0;
    int boards = 0;
    double seconds = 0;
};

bool BuildContent(const BuildOptions& options, BuildSummary* summary, std::string* error);

}  // namespace content
