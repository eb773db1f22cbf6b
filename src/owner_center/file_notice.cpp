#include "owner_center/file_notice.hpp"

#include "config/config_file.hpp"

#include <algorithm>

namespace merovan {
namespace {

// The name an owner knows the file by.
std::string shown_name(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    if (name.empty()) name = path.string();
    return name;
}

// The error's text line by line. A reading error ends with a line break. Its gutter lines and the
// carets under the quoted line line up only in a fixed-width face, which the windows do not use:
// they are left out, and the first line gives the line and the column.
std::vector<std::string> error_lines_of(std::string_view error) {
    std::vector<std::string> lines;
    while (error.ends_with('\n')) error.remove_suffix(1);
    std::size_t start = 0;
    while (!error.empty() && start <= error.size()) {
        const std::size_t end = std::min(error.find('\n', start), error.size());
        const std::string_view line = error.substr(start, end - start);
        if (line.find_first_not_of(" |^") != std::string_view::npos) lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

FileNotLoadedNotice compute_file_not_loaded_notice(const std::filesystem::path& config_path, std::string_view error) {
    const std::string name = shown_name(config_path);
    return {name + " did not load", error_lines_of(error),
            "The board keeps the last good settings until " + name + " loads without an error."};
}

FileNotLoadedNotice compute_editor_file_notice(const std::filesystem::path& config_path, std::string_view error) {
    const std::string name = shown_name(config_path);
    std::vector<std::string> lines = error_lines_of(error);
    if (lines.size() > editor_notice_error_lines) {
        const std::size_t more = lines.size() - (editor_notice_error_lines - 1);
        lines.resize(editor_notice_error_lines - 1);
        lines.push_back("... and " + std::to_string(more) + " more line(s): STATUS in the MENU shows them all.");
    }
    return {name + " did not load", std::move(lines),
            "These are the last good settings, not the ones in " + name + ". Saving writes them over " + name +
                ", which is first kept unchanged as " + shown_name(did_not_load_path(config_path)) + "."};
}

std::string compute_kept_file_message(const std::filesystem::path& kept) {
    return "Saved. The file that did not load is kept unchanged as " + kept.string() + ".";
}

}  // namespace merovan
