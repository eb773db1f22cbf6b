#pragma once
// Whole-file reading and crash-safe replacement of a file: the new bytes go to a temporary file
// beside it (created new, owner-only by default), are flushed to the storage device, and only then
// renamed over the old file; the folder is flushed after the rename.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace merovan {

/// A failed file operation: the operating system's message, without the path.
struct FileError {
    int code = 0;  // errno; 0 for "stream did not contain valid UTF-8"
    std::string message;

    bool not_found() const;
};

/// The whole content of a regular file. A folder at the path is an error (EISDIR), not an empty file;
/// anything else that is not a regular file (a FIFO, a device) is refused without waiting on it.
/// A file longer than `max_bytes` is refused (EFBIG) without being read in full.
std::expected<std::string, FileError> read_file_bytes(const std::filesystem::path& path,
                                                      std::size_t max_bytes = static_cast<std::size_t>(-1));

/// The same, and the bytes must be valid UTF-8 ("stream did not contain valid UTF-8").
std::expected<std::string, FileError> read_utf8_file(const std::filesystem::path& path);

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
