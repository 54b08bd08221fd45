/*
 * Builds each JSON object in memory and writes it to the trace file as one line. TraceLine's
 * constructor starts the object, the chained calls append members, and the destructor closes it
 * and calls Trace::WriteLine. The open file and frame number are shared by the whole process.
 */
#include "engine/Trace.h"

#include <cstdio>

namespace engine {

namespace {
FILE* g_file = nullptr;
int64_t g_frame = 0;
}  // namespace

bool Trace::Open(const std::string& path) {
    // A failed open therefore leaves tracing off, not on the former file.
    Close();
    g_file = std::fopen(path.c_str(), "wb");
    return g_file != nullptr;
}

void Trace::Close() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

bool Trace::IsOpen() { return g_file != nullptr; }
void Trace::SetFrame(int64_t frame) { g_frame = frame; }
int64_t Trace::Frame() { return g_frame; }

void Trace::WriteLine(const std::string& line) {
    if (!g_file) return;
    std::fwrite(line.data(), 1, line.size(), g_file);
    std::fputc('\n', g_file);
    // Flushed per line, so finished lines survive a crash of the program.
    std::fflush(g_file);
}

// Whether to record is settled here, so a trace opened later cannot receive an object without its
// start.
TraceLine::TraceLine(const char* event) : on_(Trace::IsOpen()) {
    if (!on_) return;
    text_ = "{\"frame\":" + std::to_string(Trace::Frame()) + ",\"event\":" + Quote(event);
}

TraceLine::~TraceLine() {
    if (!on_) return;
    text_ += '}';
    Trace::WriteLine(text_);
}

TraceLine& TraceLine::Int(const char* key, int64_t value) {
    if (on_) text_ += "," + Quote(key) + ":" + std::to_string(value);
    return *this;
}

TraceLine& TraceLine::Bool(const char* key, bool value) {
    if (on_) text_ += "," + Quote(key) + (value ? ":true" : ":false");
    return *this;
}

TraceLine& TraceLine::Str(const char* key, const std::string& value) {
    if (on_) text_ += "," + Quote(key) + ":" + Quote(value);
    return *this;
}

TraceLine& TraceLine::Raw(const char* key, const std::string& json) {
    if (on_) text_ += "," + Quote(key) + ":" + json;
    return *this;
}

std::string TraceLine::Quote(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace engine
