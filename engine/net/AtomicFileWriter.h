#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Writes a file under its final name only once it is complete: the bytes go
// to a fresh temporary file beside it, which Commit syncs and renames over
// the final name. Until then (and after Abandon or destruction without a
// Commit) the final name is untouched and the temporary file is removed.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    // Creates the temporary file in the existing folder; returns an error
    // text, empty on success. fileName must be a single path segment.
    std::string Open(const std::string& folder, const std::string& fileName);
    // False when the bytes could not be written (the error is kept for Commit).
    bool Write(const char* data, size_t size);
    // Returns an error text, empty when the file now stands under its final name.
    std::string Commit();
    void Abandon();
    // The first error met, empty while all went well.
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string tempPath_;
    std::string finalPath_;
    std::string error_;
};

}  // namespace engine
