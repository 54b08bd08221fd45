/*
 * Reads a run script into a list of events in frame order. LoadScript takes in the whole file,
 * ParseScript cuts it into lines and words, and ParseLine checks each line against the form of its
 * event, asking CheckHostEntry about host lines. The checks are all made here, before the run, so
 * the runner can play the events without testing them. The first bad line ends the parse, and its
 * number goes into the error.
 */
#include "main/Script.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/Director.h"
#include "main/HostEntries.h"

namespace {

// Takes whole numbers from 0 up. LONG_MAX counts as a failure because strtol returns it on
// overflow.
bool ToLong(const std::string& s, long* out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < 0 || v == LONG_MAX) return false;
    *out = v;
    return true;
}

constexpr size_t kMaxScriptBytes = 16u << 20;

// A design coordinate; far off the screen is still fine, beyond the engine's
// touch bound is a mistake in the script.
bool ToCoord(const std::string& s, float* out) {
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // strtof also reads "nan" and "inf". The limit alone would let nan through, since comparing
    // with it is false, so isfinite has to be asked as well.
    if (s.empty() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > engine::kTouchCoordLimit) return false;
    *out = v;
    return true;
}

// Needs at least one word, which ParseScript ensures by skipping empty lines. "30 down 1 320 500"
// becomes frame 30, touch id 1, x 320, y 500.
bool ParseLine(const std::vector<std::string>& words, ScriptEvent* ev, std::string* why) {
    if (!ToLong(words[0], &ev->frame)) {
        *why = "the first word must be a frame number";
        return false;
    }
    if (words.size() < 2) {
        *why = "an event must follow the frame number";
        return false;
    }
    const std::string& cmd = words[1];
    // Counts the arguments only, without the frame number and the command.
    const size_t n = words.size() - 2;
    if (cmd == "down" || cmd == "move" || cmd == "up") {
        long id = 0;
        if (n != 3 || !ToLong(words[2], &id) || id > 1000) {
            *why = cmd + " takes <id> <x> <y>";
            return false;
        }
        if (!ToCoord(words[3], &ev->x) || !ToCoord(words[4], &ev->y)) {
            *why = cmd + " takes coordinates from -1000000 to 1000000";
            return false;
        }
        ev->kind = cmd == "down" ? ScriptEvent::kDown : cmd == "move" ? ScriptEvent::kMove : ScriptEvent::kUp;
        ev->id = static_cast<int>(id);
        return true;
    }
    if (cmd == "back" || cmd == "background" || cmd == "foreground" || cmd == "quit") {
        if (n != 0) {
            *why = cmd + " takes no arguments";
            return false;
        }
        ev->kind = cmd == "back"         ? ScriptEvent::kBack
                   : cmd == "background" ? ScriptEvent::kBackground
                   : cmd == "foreground" ? ScriptEvent::kForeground
                                         : ScriptEvent::kQuit;
        return true;
    }
    if (cmd == "shot") {
        if (n != 1) {
            *why = "shot takes one file name";
            return false;
        }
        ev->kind = ScriptEvent::kShot;
        ev->args.push_back(words[2]);
        return true;
    }
    if (cmd == "host") {
        if (n < 1) {
            *why = "host takes an entry name";
            return false;
        }
        ev->kind = ScriptEvent::kHost;
        // The entry name becomes args[0], the layout CheckHostEntry and CallHostEntry expect: "60
        // host SendLoadResult 1 abc" keeps the last three words.
        ev->args.assign(words.begin() + 2, words.end());
        return CheckHostEntry(ev->args, why);
    }
    *why = "unknown event \"" + cmd + "\"";
    return false;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptEvent>* out, std::string* error) {
    out->clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    long lastFrame = 0;
    while (std::getline(in, line)) {
        ++number;
        // A hash starts a comment wherever it stands, even inside a word, so no file name or host
        // argument can contain one.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        ScriptEvent ev;
        // A placeholder: ParseLine sets the real kind on every path that succeeds.
        ev.kind = ScriptEvent::kQuit;
        ev.line = number;
        std::string why;
        if (!ParseLine(w, &ev, &why)) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        // Equal frames are fine and play in file order. A step back is refused because the
        // runner's cursor would wait for a frame already past and hold up every event after it.
        if (ev.frame < lastFrame) {
            *error = "line " + std::to_string(number) + ": frame " + std::to_string(ev.frame) + " comes after frame " +
                     std::to_string(lastFrame);
            return false;
        }
        lastFrame = ev.frame;
        out->push_back(ev);
    }
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptEvent>* out, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = "cannot open " + path;
        return false;
    }
    // Reading stops once the text has passed the limit, at most one buffer beyond it, so a huge
    // file is not taken into memory whole and its excess still shows in the size.
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() <= kMaxScriptBytes) text.append(buf, n);
    // The error flag belongs to the open stream, so it is read before the close.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        *error = "cannot read " + path;
        return false;
    }
    // A cut script would play its last line changed: refuse it whole.
    if (text.size() > kMaxScriptBytes) {
        *error = path + " is longer than 16 MiB";
        return false;
    }
    return ParseScript(text, out, error);
}
