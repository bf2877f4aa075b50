// The one way the render command writes a user's file: into a new hidden
// file beside the final name, every write checked, the data synced to disk,
// then renamed over the final name. Until the rename an existing file at
// that name stays as it was; a file that is not installed is removed.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel::render {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile() { discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file beside `path` (".<name>.vantrel-XXXXXX").
    bool create(const std::string& path, std::string& error);
    // Writes all `size` bytes at the current position; false when any is
    // not written (a full disk, a file size limit), with error() set.
    bool write(const void* data, int64_t size);
    // Reads and moves within what was written (audio libraries go back to
    // fill in a header); -1 on failure.
    int64_t read(void* data, int64_t size);
    int64_t seek(int64_t offset, int whence);
    int64_t tell();
    int64_t length();

    // Syncs the data to disk, gives it the mode of the file it replaces (or
    // the usual mode of a new file) and closes it; false with error() set.
    bool finish();
    // Renames the finished file onto the final name; `replaced` tells
    // whether a file was there before.
    bool install(bool& replaced);
    // Removes the temporary file unless it was installed.
    void discard();

    const std::string& path() const { return finalPath; }
    const std::string& error() const { return reason; }

private:
    bool failWith(const std::string& what);

    int fd = -1;
    std::string finalPath;
    std::string temporaryPath;
    std::string reason;
};

}  // namespace vantrel::render
