// The generator's second round of joins, whose uniqueness the SAT solver
// decides where the search's budget runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Generator.h"
#include "SatSolver.h"

namespace {

TEST(Generator, ProofsPastTheBudgetReachTheWantedPairsAndChangeNothingElse) {
    struct Case {
        int side, pairs;
    };
    // Sizes and pair counts of the late hard and mania boards, where the
    // search's budget most often runs out.
    const Case cases[] = {{10, 8}, {11, 9}, {12, 10}};
    content::Generator generator;
    int reachedFurther = 0;
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << c.side << " x " << c.side << ", seed " << seed);
            content::GenerateRequest request;
            request.side = c.side;
            request.pairs = c.pairs;
            request.seed = seed;
            content::GeneratedBoard searched, proved;
            ASSERT_TRUE(generator.Generate(request, &proved));
            request.provePastBudget = false;
            ASSERT_TRUE(generator.Generate(request, &searched));
            EXPECT_EQ(proved.provedPastBudget > 0, searched.pairs > c.pairs);
            if (searched.pairs <= c.pairs) {
                EXPECT_TRUE(std::equal(searched.puzzle.endpoint, searched.puzzle.endpoint + c.side * c.side,
                                       proved.puzzle.endpoint));
                EXPECT_TRUE(searched.solution.SameAs(proved.solution, c.side * c.side));
                continue;
            }
            EXPECT_LE(proved.pairs, searched.pairs);
            reachedFurther += proved.pairs < searched.pairs;
            // Still the one solution, as designed, and no deep channels.
            std::vector<content::Solution> found;
            content::SatSolver sat;
            ASSERT_EQ(sat.Count(proved.puzzle, 2, &found, 2, content::LineRule::kMayTouch, 0), 1);
            EXPECT_TRUE(found[0].SameAs(proved.solution, c.side * c.side));
            EXPECT_LE(content::DeepestChannel(proved.puzzle, proved.solution), 2);
            EXPECT_EQ(proved.puzzle.colours, proved.pairs);
        }
    }
    EXPECT_GT(reachedFurther, 0) << "no case needed the second round";
}

}  // namespace
