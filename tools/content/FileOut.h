// Whole-file output for the content tools.
#pragma once

#include <string>
#include <vector>

namespace content {

// Writes bytes to path through "<path>.tmp" and a rename, creating missing
// parent folders; a failed write leaves no file at path (an older one stays).
bool WriteFileAtomic(const std::string& path, const std::vector<unsigned char>& bytes);

// Reads a whole file; false when it cannot be read or is larger than maxBytes.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* out, size_t maxBytes = 64u << 20);

bool MakeFolders(const std::string& dir);

// Names of the regular files directly in dir (none when it is missing).
std::vector<std::string> ListFiles(const std::string& dir);

}  // namespace content
