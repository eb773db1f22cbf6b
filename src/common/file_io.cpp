/*
 * Reads and replaces whole files through POSIX calls, reporting failures as FileError values.
 * Descriptors sit in a small owner that closes them on early returns. Replacing a file runs in a
 * fixed order: remove a leftover, create, set the mode, write, flush, close, rename, flush the
 * folder. The target path is touched only by the rename, so a failure before it leaves the old
 * content in place.
 */
#include "common/file_io.hpp"

#include "common/utf8.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merovan {
namespace {

// Callers pass errno while building the return value, before a Descriptor's destructor runs close
// and may overwrite it.
FileError os_error(int code) { return FileError{code, std::strerror(code)}; }

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    /// Closes now, reporting a failure of close itself.
    std::expected<void, FileError> close() {
        const int fd = fd_;
        // Cleared before the call so the destructor cannot close the same number again, even when
        // close fails: by then it may belong to another open file.
        fd_ = -1;
        if (::close(fd) != 0) return std::unexpected(os_error(errno));
        return {};
    }

private:
    int fd_;
};

std::expected<void, FileError> sync_folder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return std::unexpected(os_error(errno));
    // EINVAL means this kind of descriptor cannot be synced at all, so it does not count as a
    // failure.
    if (::fsync(dir.get()) != 0 && errno != EINVAL) return std::unexpected(os_error(errno));
    return {};
}

}  // namespace

bool FileError::not_found() const { return code == ENOENT; }

std::expected<std::string, FileError> read_file_bytes(const std::filesystem::path& path, std::size_t max_bytes) {
    // Non-blocking open: a FIFO or device named like the file must not stall the caller (the UI thread).
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return std::unexpected(os_error(errno));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return std::unexpected(os_error(errno));
    if (S_ISDIR(info.st_mode)) return std::unexpected(os_error(EISDIR));
    if (!S_ISREG(info.st_mode)) return std::unexpected(FileError{0, "not a regular file"});
    const auto too_large = [&] {
        return FileError{EFBIG, "file is larger than " + std::to_string(max_bytes) + " bytes"};
    };
    // Refuses by the reported size before reading anything. A reported size of zero proves nothing
    // (files under /proc do this), so the loop below reads to the end regardless.
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > max_bytes) return std::unexpected(too_large());
    std::string bytes;
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(os_error(errno));
        }
        // A file that grows while it is read is still held to the limit.
        if (static_cast<std::size_t>(got) > max_bytes - bytes.size()) return std::unexpected(too_large());
        // Appending only after the check keeps bytes.size() at or below max_bytes, so the
        // subtraction above cannot wrap around.
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::expected<std::string, FileError> read_utf8_file(const std::filesystem::path& path) {
    auto bytes = read_file_bytes(path);
    // A failed read skips the check and is returned as it is.
    if (bytes && !is_valid_utf8(*bytes)) return std::unexpected(FileError{0, "stream did not contain valid UTF-8"});
    return bytes;
}

std::expected<void, FileError> write_new_file_synced(const std::filesystem::path& temp_path, std::string_view bytes,
                                                     mode_t mode) {
    // unlink removes a symbolic link itself, not what it points to. A missing file is the normal
    // case; if something reappears at the path before the open, O_EXCL makes that open fail.
    if (::unlink(temp_path.c_str()) != 0 && errno != ENOENT) return std::unexpected(os_error(errno));
    Descriptor file(::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.get() < 0) return std::unexpected(os_error(errno));
    // The umask may have narrowed the mode; never widened it. Set it exactly.
    if (::fchmod(file.get(), mode) != 0) return std::unexpected(os_error(errno));
    std::size_t written = 0;
    // write may take only part of the bytes, so each turn continues from the first unwritten one.
    // Empty input skips the loop and leaves an empty file.
    while (written < bytes.size()) {
        const ssize_t put = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(os_error(errno));
        }
        written += static_cast<std::size_t>(put);
    }
    // Must come before any rename: otherwise a crash could leave the new name pointing at content
    // that never reached the device.
    if (::fsync(file.get()) != 0) return std::unexpected(os_error(errno));
    // Closed explicitly because the destructor would discard an error reported by close.
    return file.close();
}

std::expected<void, FileError> replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    // rename swaps the name in one step, so readers see the old file or the new one. It works only
    // within one file system, hence a temporary file beside the target.
    if (::rename(from.c_str(), to.c_str()) != 0) return std::unexpected(os_error(errno));
    // The rename is done; a folder that cannot be flushed does not undo it.
    (void)sync_folder(to.parent_path());
    return {};
}

std::expected<void, FileError> write_file_atomically(const std::filesystem::path& path,
                                                     const std::filesystem::path& temp_path, std::string_view bytes,
                                                     mode_t mode) {
    if (auto written = write_new_file_synced(temp_path, bytes, mode); !written) return written;
    return replace_file(temp_path, path);
}

}  // namespace merovan
