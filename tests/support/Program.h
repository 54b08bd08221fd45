// Running the built desktop program from a test, as a user would.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// What a command line puts before a program built here: its emulator in a
// cross build, nothing on the build's own processor.
inline std::string Launcher() {
#ifdef LOOMTRAIL_TEST_EMULATOR
    return LOOMTRAIL_TEST_EMULATOR;
#else
    return {};
#endif
}

inline const std::string& ProgramPath() {
    static const std::string path = std::string(LOOMTRAIL_BINARY_DIR) + "/loomtrail";
    return path;
}

// A whole file's bytes; empty when it cannot be read.
inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with args; its output (stdout and stderr) in *output.
inline int RunProgram(const std::string& args, std::string* output = nullptr) {
    const std::string out = ::testing::TempDir() + "/run-output.txt";
    const int status = std::system((Launcher() + ProgramPath() + " " + args + " >" + out + " 2>&1").c_str());
    if (output) *output = Slurp(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
