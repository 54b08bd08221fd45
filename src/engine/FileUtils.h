// File utilities of the engine.
//
// The core reads packed content ("assets") whole, by a name relative to the
// asset root ("data/easy/1.wrd"), and writes into one writable directory.
//   std::vector<unsigned char> bytes;
//   if (engine::FileUtils::Get()->GetFileData("data/color.inf", &bytes)) ...
// A name that starts with '/' is taken as a full path (downloaded files live in
// the writable directory). All back ends share this implementation: the
// desktop program sets the two roots from its options, a Java host from
// nativeInit.
#pragma once

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* Get();

    // Where content is read from; a trailing separator is optional.
    void SetAssetRoot(const std::string& root);
    const std::string& GetAssetRoot() const { return assetRoot_; }

    // The app's writable directory; created when missing. Always reported
    // with a trailing separator.
    bool SetWritablePath(const std::string& dir);
    const std::string& GetWritablePath() const { return writablePath_; }

    // Full path of an asset name (or the name itself when it is already full).
    std::string FullPathForName(const char* name) const;

    // Reads a whole file into out. False (and out empty) when it is missing,
    // unreadable, not a regular file or larger than maxBytes. A failure is
    // reported on stderr while the missing-file notice is on.
    bool GetFileData(const char* name, std::vector<unsigned char>* out, size_t maxBytes = kMaxFileBytes);

    // As GetFileData, without the notice; on failure *why names the reason.
    bool ReadFile(const char* name, std::vector<unsigned char>* out, std::string* why, size_t maxBytes = kMaxFileBytes);

    // One line on stderr naming the file and why it could not be loaded, the
    // first time only: the loaders of images, sheets and sounds say so.
    void ReportLoadFailure(const std::string& name, const std::string& why);

    // True when name is a regular file that can be opened for reading; else
    // the failure is reported as above. For loaders that open files themselves.
    bool CheckLoadable(const char* name);

    // The engine's own notice for files that cannot be read; on by default.
    void SetPopupNotify(bool on) { popupNotify_ = on; }
    bool IsPopupNotify() const { return popupNotify_; }

    static constexpr size_t kMaxFileBytes = 64u << 20;

private:
    std::string assetRoot_;
    std::string writablePath_;
    bool popupNotify_ = true;
    std::mutex reportedMutex_;
    std::set<std::string> reported_;
};

}  // namespace engine
