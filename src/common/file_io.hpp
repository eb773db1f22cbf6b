#pragma once
// Whole-file reading and crash-safe replacement of a file: the new bytes go to a temporary file
// beside it (created new, owner-only by default), are flushed to the storage device, and only then
// renamed over the old file; the folder is flushed after the rename.

#include <sys/types.h>

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace merovan {

/// The message of a file whose bytes are not UTF-8.
inline constexpr std::string_view invalid_utf8_message = "stream did not contain valid UTF-8";

/// A failed file operation: the operating system's message, without the path (a file over its size
/// limit is the exception: its message names the file and both sizes).
struct FileError {
    int code = 0;  // errno; EFBIG for a file over its size limit; 0 for "stream did not contain valid UTF-8"
    std::string message;

    bool not_found() const;
};

/// The whole content of a regular file of at most `max_bytes` bytes. A folder at the path is an error
/// (EISDIR), not an empty file; anything else that is not a regular file (a FIFO, a device) is refused
/// without waiting on it. The size is taken with fstat before anything is read, so a larger file is
/// refused at once (EFBIG, "file <path> is <size> bytes, over the limit of <max_bytes> bytes"), and a
/// file that grows past the limit while it is read is refused the same way.
std::expected<std::string, FileError> read_file_bytes(const std::filesystem::path& path, std::size_t max_bytes);

/// The same, and the bytes must be valid UTF-8 ("stream did not contain valid UTF-8").
std::expected<std::string, FileError> read_utf8_file(const std::filesystem::path& path, std::size_t max_bytes);

/// Creates `temp_path` anew (a leftover is removed first; O_EXCL|O_NOFOLLOW, the given mode), writes
/// the bytes and flushes them to the device. On failure the partly written file may stay behind.
std::expected<void, FileError> write_new_file_synced(const std::filesystem::path& temp_path, std::string_view bytes,
                                                     mode_t mode = 0600);

/// Renames `from` over `to` (replacing it) and flushes the folder of `to`.
std::expected<void, FileError> replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

/// write_new_file_synced to `temp_path`, then replace_file onto `path`.
std::expected<void, FileError> write_file_atomically(const std::filesystem::path& path,
                                                     const std::filesystem::path& temp_path, std::string_view bytes,
                                                     mode_t mode = 0600);

}  // namespace merovan
