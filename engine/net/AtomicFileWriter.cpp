/*
 * Streams bytes into a temporary file and renames it onto the target as the last step. The calls
 * go Open, as many Writes as needed, then Commit; a failure is kept in error_, which makes later
 * writes return false and Commit skip the rename. Between calls, fd_ and tempPath_ mark what still
 * has to be cleaned up, and Abandon releases both.
 */
#include "engine/net/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace engine {
namespace {

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::generic_category().message(errno);
}

// In process 812 the first name for "a.bin" is ".a.bin.812-1.part": the pid separates processes,
// the serial separates files within one.
std::string TempName(const std::string& fileName) {
    static std::atomic<unsigned> serial{0};
    // Hidden and suffixed, so it never passes for the finished file.
    return "." + fileName + "." + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".part";
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

std::string AtomicFileWriter::Open(const std::string& folder, const std::string& fileName) {
    Abandon();
    error_.clear();
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    finalPath_ = prefix + fileName;
    tempPath_ = prefix + TempName(fileName);
    // O_EXCL: never write through a file or link that is already there.
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = SystemError("cannot create", tempPath_);
        // Cleared so that Abandon cannot unlink a file this writer did not create, such as one
        // that made O_EXCL fail.
        tempPath_.clear();
    }
    return error_;
}

bool AtomicFileWriter::Write(const char* data, size_t size) {
    if (fd_ < 0 || !error_.empty()) return false;
    // The system may take fewer bytes than asked: of 500 it may take 300, and the next round sends
    // the other 200.
    while (size > 0) {
        ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error_ = SystemError("cannot write", tempPath_);
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::string AtomicFileWriter::Commit() {
    if (fd_ < 0 && error_.empty()) error_ = "no file open";
    // Synced before the rename, so a power cut cannot leave an empty file under the final name.
    if (error_.empty() && ::fsync(fd_) != 0) error_ = SystemError("cannot sync", tempPath_);
    if (fd_ >= 0 && ::close(fd_) != 0 && error_.empty()) error_ = SystemError("cannot close", tempPath_);
    fd_ = -1;
    if (error_.empty() && std::rename(tempPath_.c_str(), finalPath_.c_str()) != 0)
        error_ = SystemError("cannot rename to", finalPath_);
    // After the rename the temporary name is gone; on failure it stays set, so Abandon below
    // deletes the leftover.
    if (error_.empty()) tempPath_.clear();
    std::string error = error_;
    Abandon();
    return error;
}

void AtomicFileWriter::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
}

}  // namespace engine
