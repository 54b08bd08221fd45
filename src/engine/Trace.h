// The run trace: one JSON object per line, for tests and bug reports.
//
// The desktop harness opens it with --trace FILE; every writer builds a line
// with TraceLine and the line is written when the builder goes out of scope:
//   engine::TraceLine("save").Int("bytes", 12306);
// Every line carries "frame" (the director's frame number) and "event".
// With no trace open the builder does nothing, so callers never test for it.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Trace {
public:
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();
    static void SetFrame(int64_t frame);
    static int64_t Frame();
    static void WriteLine(const std::string& line);
};

class TraceLine {
public:
    explicit TraceLine(const char* event);
    ~TraceLine();
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    TraceLine& Int(const char* key, int64_t value);
    TraceLine& Bool(const char* key, bool value);
    TraceLine& Str(const char* key, const std::string& value);
    // value must already be valid JSON (an array or object built by the caller).
    TraceLine& Raw(const char* key, const std::string& json);

    // JSON string literal of arbitrary bytes (control and non-ASCII bytes escaped).
    static std::string Quote(const std::string& bytes);

private:
    bool on_;
    std::string text_;
};

}  // namespace engine
