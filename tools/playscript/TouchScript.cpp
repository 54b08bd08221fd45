/*
 * Writes the touch events that draw a solved board, one stroke per colour. For each colour on the
 * board MakeTouchScript finds the two endpoints, PathFinder joins them through cells of that
 * colour, and Event appends a text line with frame, kind, touch id and position. One frame counter
 * runs through all strokes, so the order of colours is also their order in time.
 */
#include "TouchScript.h"

#include <cstdio>
#include <vector>

#include "data/PuzzleData.h"
#include "game/BoardLayout.h"

namespace {

struct Path {
    std::vector<int> cells;  // index x + width * y, first endpoint first
};

// Meant for one search: after a success used_ and path_ stay filled, and budget_ is not refilled.
// It keeps a reference to the puzzle, which must outlive it.
class PathFinder {
public:
    PathFinder(const _PUZZLEDATA& p, int colour) : p_(p), colour_(colour), used_(p.width * p.height, false) {
        for (int i = 0; i < p.width * p.height; ++i)
            if (Colour(i) == colour) ++wanted_;
    }

    // The designed path covers every cell of its colour; search for that one
    // first and settle for any joining path if it cannot be found in budget.
    bool Find(int from, int to, Path* out) {
        to_ = to;
        path_.clear();
        if (Walk(from, true)) {
            out->cells = path_;
            return true;
        }
        // Reached when the budget ran out or no path covers the whole colour. The path found here
        // may leave cells of the colour out.
        return Shortest(from, to, out);
    }

private:
    // An endpoint is stored as its colour times PUZZLE_ENDPOINT_CODE, so both 3 and 3 *
    // PUZZLE_ENDPOINT_CODE give colour 3.
    int Colour(int i) const {
        const int code = p_.codes[i];
        return code >= PUZZLE_ENDPOINT_CODE ? code / PUZZLE_ENDPOINT_CODE : code;
    }

    // Depth-first search that takes its step back on failure, so used_ and path_ are as before the
    // call. On success path_ keeps the full route.
    bool Walk(int at, bool first) {
        // Once the budget is below 0 every further step fails at once, and the recursion unwinds
        // quickly.
        if (!first && --budget_ < 0) return false;
        used_[at] = true;
        path_.push_back(at);
        if (at == to_) {
            // Arriving too early is a dead end: with 6 cells wanted, a route of 4 is undone and
            // not continued past the endpoint.
            if (static_cast<int>(path_.size()) == wanted_) return true;
        } else {
            for (int n : Neighbours(at))
                if (!used_[n] && Colour(n) == colour_ && Walk(n, false)) return true;
        }
        used_[at] = false;
        path_.pop_back();
        return false;
    }

    // Breadth-first, so the path has the fewest cells possible. back holds the cell each one was
    // reached from, and -1 means not reached.
    bool Shortest(int from, int to, Path* out) {
        std::vector<int> back(p_.width * p_.height, -1);
        std::vector<int> queue{from};
        // The start is its own predecessor, which marks it as visited.
        back[from] = from;
        for (size_t q = 0; q < queue.size(); ++q)
            for (int n : Neighbours(queue[q]))
                if (back[n] < 0 && Colour(n) == colour_) {
                    back[n] = queue[q];
                    queue.push_back(n);
                }
        if (back[to] < 0) return false;
        out->cells.clear();
        // Follows back from the end and stops short of from, which is added afterwards.
        for (int at = to; at != from; at = back[at]) out->cells.insert(out->cells.begin(), at);
        out->cells.insert(out->cells.begin(), from);
        return true;
    }

    // The fixed order up, right, down, left decides which of several paths is found. The x tests
    // keep a step from wrapping into the next row.
    std::vector<int> Neighbours(int i) const {
        const int x = i % p_.width, y = i / p_.width;
        std::vector<int> out;
        if (y > 0) out.push_back(i - p_.width);
        if (x + 1 < p_.width) out.push_back(i + 1);
        if (y + 1 < p_.height) out.push_back(i + p_.width);
        if (x > 0) out.push_back(i - 1);
        return out;
    }

    const _PUZZLEDATA& p_;
    int colour_;
    std::vector<bool> used_;
    std::vector<int> path_;
    int wanted_ = 0;
    int to_ = -1;
    long budget_ = 2000000;
};

void Event(std::string* out, long frame, const char* kind, int id, int x, int y) {
    char line[96];
    std::snprintf(line, sizeof line, "%ld %s %d %d %d\n", frame, kind, id, x, y);
    *out += line;
}

}  // namespace

bool MakeTouchScript(const _PUZZLEDATA& puzzle, const TouchScriptOptions& options, std::string* script, long* endFrame,
                     std::string* error) {
    // Layouts are numbered from the narrowest board, so a width of BOARD_MIN_WIDTH asks for number
    // 0.
    const BoardLayout* layout = BoardLayoutOf(puzzle.width - BOARD_MIN_WIDTH);
    if (!layout || puzzle.height < 1 || !puzzle.codes) {
        *error = "the board has no touch layout (width " + std::to_string(puzzle.width) + ")";
        return false;
    }
    const int w = puzzle.width, cells = w * puzzle.height;
    // With touchX 10 and touchCell 40, column 2 gives 10 + 80 + 20 = 110, the middle of the cell.
    auto centreX = [&](int i) { return layout->touchX + (i % w) * layout->touchCell + layout->touchCell / 2; };
    auto centreY = [&](int i) { return layout->touchY + (i / w) * layout->touchCell + layout->touchCell / 2; };

    script->clear();
    long frame = options.startFrame;
    *endFrame = frame;
    for (int colour = 1; colour <= PUZZLE_MAX_COLOR; ++colour) {
        std::vector<int> ends;
        for (int i = 0; i < cells; ++i)
            if (puzzle.codes[i] == colour * PUZZLE_ENDPOINT_CODE) ends.push_back(i);
        if (ends.empty()) continue;
        Path path;
        // On failure script keeps the strokes already written, so use it just when the result is
        // true.
        if (ends.size() != 2 || !PathFinder(puzzle, colour).Find(ends[0], ends[1], &path)) {
            *error = "colour " + std::to_string(colour) + " cannot be joined";
            return false;
        }
        const std::vector<int>& c = path.cells;
        Event(script, frame, "down", options.touchId, centreX(c[0]), centreY(c[0]));
        // A move to every cell where the path turns, and to its end.
        for (size_t i = 1; i < c.size(); ++i) {
            const bool last = i + 1 == c.size();
            // Equal index steps mean a straight run. At width 7 the path 8 9 10 17 skips 9 (1 and
            // 1), keeps 10 (1, then 7) and keeps 17 as the end.
            if (!last && c[i + 1] - c[i] == c[i] - c[i - 1]) continue;
            frame += options.gap;
            Event(script, frame, "move", options.touchId, centreX(c[i]), centreY(c[i]));
        }
        frame += options.gap;
        Event(script, frame, "up", options.touchId, centreX(c.back()), centreY(c.back()));
        *endFrame = frame;
        // The next stroke starts a gap after this up, while endFrame stays at the up itself. From
        // frame 0 with gap 4 and one turn: down 0, moves 4 and 8, up 12, next down 16.
        frame += options.gap;
    }
    return true;
}
