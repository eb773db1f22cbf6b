#pragma once
// What the board's windows say while the configuration file on disk does not load (the board then
// runs on the last good settings), and after a save that kept that file apart.
//
//   where                         what it says
//   ----------------------------  ----------------------------------------------------------------
//   System Status                 the file's name, its error line by line, that the last good
//                                 settings stay in use until it loads
//   Owner Center, guided setup    the same heading and error (at most editor_notice_error_lines
//   (above every page)            lines), that these are the last good settings and that a save
//                                 writes them over the file, which is first kept apart
//   message after a save that     where the file that did not load is kept now
//   kept the file

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// A notice about the configuration file at a path, whose load failed: a heading naming the file,
/// the error as the log line gives it (a reading error with its line and column, and the quoted line
/// without the marks under it), one entry per line, and what the board does meanwhile.
struct FileNotLoadedNotice {
    std::string heading;                   // "config.toml did not load"
    std::vector<std::string> error_lines;  // the error's text, line by line
    std::string note;                      // what the board does, or what a save will do

    bool operator==(const FileNotLoadedNotice&) const = default;
};

/// Error lines the editor's notice shows at most; a longer error ends in a line that says how many
/// more System Status shows.
inline constexpr std::size_t editor_notice_error_lines = 3;

/// System Status's notice for the file at `config_path` whose load failed with `error`
/// (ConfigError::text): every error line, and that the last good settings stay in use.
FileNotLoadedNotice compute_file_not_loaded_notice(const std::filesystem::path& config_path, std::string_view error);

/// The Owner Center's and the guided setup's notice for the same file: that what the pages show are
/// the last good settings, which a save writes over the file, after keeping it apart (naming where).
FileNotLoadedNotice compute_editor_file_notice(const std::filesystem::path& config_path, std::string_view error);

/// The message after a save that kept the old file, which did not load, at `kept`.
std::string compute_kept_file_message(const std::filesystem::path& kept);

}  // namespace merovan
