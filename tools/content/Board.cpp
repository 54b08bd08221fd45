/*
 * Turns boards into text and back, and checks solutions against their boards. Cells are indexed y
 * * width + x throughout, and 0 in a colour array means no colour. The parser numbers colours from
 * 1 and keeps the character of each, which the formatters use to print it again. IsValidSolution
 * tests each cell first and then walks whole lines, relying on what the cell tests proved.
 * TouchesItself takes the links as they stand, so a doubtful solution should pass IsValidSolution
 * first.
 */
#include "Board.h"

#include <cctype>
#include <cstdio>

namespace content {

// Only the first cells entries are compared, so leftovers beyond the board do not count. Links
// matter as well as colours, since two solutions can colour the cells alike and join them
// differently.
bool Solution::SameAs(const Solution& other, int cells) const {
    for (int i = 0; i < cells; ++i) {
        if (colour[i] != other.colour[i] || links[i] != other.links[i]) return false;
    }
    return true;
}

namespace {

bool IsColourChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool ParseBoardText(const std::string& text, Puzzle* out, std::string* error) {
    *out = Puzzle();
    size_t pos = 0;
    // Yields the next line that is not blank, without trailing spaces and carriage returns, so
    // CRLF text and blank lines between rows parse alike. At the end of the text pos steps past
    // the size, which ends later calls too.
    auto nextLine = [&](std::string* line) {
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            *line = text.substr(pos, end - pos);
            pos = end + 1;
            while (!line->empty() && (line->back() == '\r' || line->back() == ' ')) line->pop_back();
            if (!line->empty()) return true;
        }
        return false;
    };
    std::string line;
    int w = 0, h = 0;
    char extra = 0;
    // The trailing %c catches extra text: "5 5" converts two values and passes, "5 5 x" converts
    // three and is refused. The upper bounds keep y * w + x inside the fixed endpoint array.
    if (!nextLine(&line) || std::sscanf(line.c_str(), "%d %d %c", &w, &h, &extra) != 2 || w < 1 || h < 1 ||
        w > kMaxSide || h > kMaxSide) {
        *error = "the first line must be \"W H\", each 1.." + std::to_string(kMaxSide);
        return false;
    }
    out->width = w;
    out->height = h;
    int seen[128] = {};
    int colourOf[128] = {};
    for (int y = 0; y < h; ++y) {
        if (!nextLine(&line) || static_cast<int>(line.size()) != w) {
            *error = "row " + std::to_string(y + 1) + " must have " + std::to_string(w) + " characters";
            return false;
        }
        for (int x = 0; x < w; ++x) {
            char c = line[x];
            if (c == '.') continue;
            if (!IsColourChar(c)) {
                *error = std::string("unexpected character '") + c + "' in row " + std::to_string(y + 1);
                return false;
            }
            unsigned char u = static_cast<unsigned char>(c);
            // A new character takes the next free number, so a first row "B.A" makes B colour 1
            // and A colour 2. The limit is tested before the increment, which keeps the index into
            // symbol in range.
            if (seen[u] == 0) {
                if (out->colours == kMaxColours) {
                    *error = "too many colours";
                    return false;
                }
                colourOf[u] = ++out->colours;
                out->symbol[colourOf[u]] = c;
            }
            if (++seen[u] > 2) {
                *error = std::string("colour '") + c + "' occurs more than twice";
                return false;
            }
            out->endpoint[y * w + x] = static_cast<uint8_t>(colourOf[u]);
        }
    }
    // A third occurrence was refused while reading, so a count other than 2 here can only be 1.
    for (int k = 1; k <= out->colours; ++k) {
        if (seen[static_cast<unsigned char>(out->symbol[k])] != 2) {
            *error = std::string("colour '") + out->symbol[k] + "' occurs only once";
            return false;
        }
    }
    return true;
}

namespace {

// Characters for boards made in code, in the order colours are numbered.
const char kSymbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Parsed boards carry their own characters. A board without them falls back on the table, where
// colour 1 gives 'A' and colour 27 gives 'a'.
char SymbolOf(const Puzzle& p, int colour) {
    if (p.symbol[colour]) return p.symbol[colour];
    return colour >= 1 && colour <= kMaxColours ? kSymbols[colour - 1] : '?';
}

}  // namespace

// Parsing this text again keeps the characters, but may number the colours differently, as the
// parser goes by first appearance.
std::string FormatBoardText(const Puzzle& p) {
    std::string text = std::to_string(p.width) + " " + std::to_string(p.height) + "\n";
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            int k = p.endpoint[y * p.width + x];
            text += k ? SymbolOf(p, k) : '.';
        }
        text += '\n';
    }
    return text;
}

std::string FormatSolutionText(const Puzzle& p, const Solution& s) {
    std::string text;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            int k = s.colour[y * p.width + x];
            text += k ? SymbolOf(p, k) : '.';
        }
        text += '\n';
    }
    return text;
}

// Stops at the first fault and leaves its reason in *why, which must not be null and stays
// untouched on success. In each return the assignment happens before the comma, so the value
// returned is false.
bool IsValidSolution(const Puzzle& p, const Solution& s, std::string* why) {
    const int w = p.width, h = p.height, n = p.Cells();
    const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    for (int i = 0; i < n; ++i) {
        int x = i % w, y = i / w, degree = 0;
        if (s.colour[i] < 1 || s.colour[i] > p.colours) return *why = "a cell is not covered", false;
        if (p.endpoint[i] && p.endpoint[i] != s.colour[i]) return *why = "an endpoint has another colour", false;
        for (int d = 0; d < 4; ++d) {
            if (!(s.links[i] & (1 << d))) continue;
            int nx = x + dx[d], ny = y + dy[d];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) return *why = "a link leaves the board", false;
            int j = ny * w + nx;
            // Directions run clockwise from up, so adding 2 modulo 4 gives the opposite one: right
            // is 1 and its partner is 3, left. The neighbour must hold that bit.
            if (!(s.links[j] & (1 << ((d + 2) & 3)))) return *why = "a link is one-sided", false;
            if (s.colour[j] != s.colour[i]) return *why = "a link joins two colours", false;
            ++degree;
        }
        // An endpoint has one link and any other cell two, so a line can neither branch nor stop
        // midway. The walk below depends on this.
        if (degree != (p.endpoint[i] ? 1 : 2)) return *why = "a cell has the wrong number of links", false;
    }
    // Walk each colour from one endpoint: the walk must end at the other one
    // and, with the degrees above, no loop can be left over.
    int covered = 0;
    for (int k = 1; k <= p.colours; ++k) {
        int start = -1;
        for (int i = 0; i < n && start < 0; ++i) {
            if (p.endpoint[i] == k) start = i;
        }
        if (start < 0) return *why = "a colour has no endpoint", false;
        int prev = -1, cur = start, length = 1;
        for (;;) {
            int next = -1;
            for (int d = 0; d < 4 && next < 0; ++d) {
                if (!(s.links[cur] & (1 << d))) continue;
                // Takes the link that does not lead back. The cell tests have shown that links
                // stay on the board, so j needs no bounds check.
                int j = (cur / w + dy[d]) * w + cur % w + dx[d];
                if (j != prev) next = j;
            }
            if (next < 0) break;
            prev = cur;
            cur = next;
            if (++length > n) return *why = "a line runs in a loop", false;
        }
        if (cur == start || p.endpoint[cur] != k) return *why = "a line does not reach its partner", false;
        covered += length;
    }
    // Cells in a closed ring pass all the cell tests but are on no walk from an endpoint, so they
    // show up only as a shortfall in this sum.
    if (covered != n) return *why = "a loop is left over", false;
    return true;
}

// Looks for two neighbours of one colour without a link between them. The first test keeps the
// right neighbour in the same row, the second keeps the lower one on the board.
bool TouchesItself(const Puzzle& p, const Solution& s) {
    const int w = p.width, n = p.Cells();
    for (int i = 0; i < n; ++i) {
        // Right and down neighbours cover every pair of neighbours once.
        if (i % w + 1 < w && s.colour[i] == s.colour[i + 1] && !(s.links[i] & kRight)) return true;
        if (i + w < n && s.colour[i] == s.colour[i + w] && !(s.links[i] & kDown)) return true;
    }
    return false;
}

}  // namespace content
