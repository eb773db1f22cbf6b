#include "config/config_file.hpp"

#include "common/file_io.hpp"
#include "common/log.hpp"
#include "common/utf8.hpp"
#include "config/config_migration.hpp"
#include "config/config_reader.hpp"
#include "config/config_validation.hpp"
#include "config/config_writer.hpp"
#include "config/credential_mask.hpp"

#include <algorithm>
#include <optional>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::config";

std::string joined_lines(const std::vector<std::string>& messages) {
    std::string out;
    for (std::size_t i = 0; i < messages.size(); ++i) out += (i ? "\n" : "") + messages[i];
    return out;
}

// The file name the derived names are made from.
std::string config_file_name(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (name.empty() || name == "." || name == ".." || !is_valid_utf8(name)) return "config.toml";
    return name;
}

ConfigError file_error(const FileError& error) { return ConfigError{error.message, {}, false}; }

// A failed step of a save: what was done to which file, and the system's reason.
ConfigError save_error(std::string what, const std::filesystem::path& file, const FileError& error) {
    return ConfigError{what + " " + file.string(), {error.message}, false};
}

std::expected<std::string, FileError> read_config_text(const std::filesystem::path& path) {
    return read_utf8_file(path, max_config_file_bytes);
}

// Blank: nothing but blanks and line breaks. Such a file reads as the built-in settings.
bool is_blank_text(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// Why a text appears to be the last-known-good text cut short, or nothing. A text equal to the copy,
// or with no copy to compare with, is taken as it is.
std::optional<std::string> truncation_of(std::string_view text, const std::optional<std::string>& copy_text) {
    if (!copy_text || text == *copy_text) return std::nullopt;
    if (is_blank_text(text)) return "blank";
    if (copy_text->starts_with(text)) {
        return "the first " + std::to_string(text.size()) + " of the " + std::to_string(copy_text->size()) +
               " bytes of its last-known-good copy";
    }
    return std::nullopt;
}

// Writes a copy beside the configuration file through its own temporary file ("." + its name +
// ".tmp"), flushed before and after the rename: a power cut leaves the old copy or the new one.
std::expected<void, FileError> write_copy(const std::filesystem::path& copy, std::string_view bytes) {
    const std::filesystem::path temp = copy.parent_path() / ("." + copy.filename().string() + ".tmp");
    return write_file_atomically(copy, temp, bytes);
}

// Writes the bytes of a clean load to the last-known-good copy, unless the copy already holds them.
// Failure is ignored: the load goes on without a fresh copy.
void refresh_last_good(const std::filesystem::path& path, std::string_view bytes,
                       const std::optional<std::string>& copy_text) {
    if (copy_text == bytes) return;
    (void)write_copy(last_good_path(path), bytes);
}

std::optional<std::string> read_last_good(const std::filesystem::path& path) {
    auto text = read_config_text(last_good_path(path));
    if (!text) return std::nullopt;
    return std::move(*text);
}

std::expected<AppConfig, ConfigError> parse_config_text(std::string_view text, bool log_events) {
    auto config = parse_app_config_toml(text);
    if (!config) {
        TomlReadError& error = config.error();
        hide_credential(error, text);
        return std::unexpected(ConfigError{error.display(), {}, false});
    }
    if (log_events)
        migrate_config(*config);
    else
        migrate_config_quietly(*config);
    const std::vector<std::string> messages = validate_config(*config);
    if (!messages.empty())
        return std::unexpected(ConfigError{"configuration validation failed:\n" + joined_lines(messages), {}, false});
    return std::move(*config);
}

enum class TruncatedFile { use_last_good, refuse };

std::expected<LoadedConfig, ConfigError> load_config_file(const std::filesystem::path& path, TruncatedFile truncated) {
    // The bytes are compared with the copy before they are read as TOML: a write cut short may have
    // cut a character in two. Bytes that are not UTF-8 (an editor set to Latin-1, a file saved as
    // UTF-16) do not read, like any other mistake in the file: the last-known-good copy stands in.
    auto text = read_file_bytes(path, max_config_file_bytes);
    if (!text) {
        if (text.error().not_found()) return LoadedConfig{AppConfig{}, path, std::nullopt};
        return std::unexpected(file_error(text.error()));
    }
    const std::optional<std::string> copy_text = read_last_good(path);

    ConfigError error;
    if (auto why = truncation_of(*text, copy_text)) {
        error = ConfigError{"configuration " + path.string() + " appears truncated (" + *why + ")", {}, true};
        if (truncated == TruncatedFile::refuse) return std::unexpected(std::move(error));
    } else {
        auto config = parse_config(*text);
        if (config) {
            refresh_last_good(path, *text, copy_text);
            return LoadedConfig{std::move(*config), path, std::nullopt};
        }
        error = std::move(config.error());
    }

    const std::filesystem::path copy = last_good_path(path);
    if (copy_text) {
        if (auto fallback = parse_config(*copy_text)) {
            const std::string what = error.appears_truncated
                                         ? error.text()
                                         : "configuration " + path.string() + " is invalid (" + error.text() + ")";
            log::error(log_target, what + "; using last-known-good " + copy.string());
            return LoadedConfig{std::move(*fallback), copy, error.text()};
        }
    }
    return std::unexpected(std::move(error));
}

// Before a save replaces the file at `path`: a file that loads becomes the last-known-good copy
// (`copy_text` then holds it); one that does not load (it does not read or validate, appears
// truncated, is not UTF-8 or cannot be read) is kept byte for byte as the did-not-load copy, and
// its path returned. A copy that cannot be written fails the save: the file must not be replaced
// unkept. Only a file is kept; anything else at the path (a folder) makes the rename fail anyway.
// A blank file holds nothing of the owner's: it is not kept, so it never replaces a copy that does.
std::expected<std::optional<std::filesystem::path>, ConfigError> keep_old_file(const std::filesystem::path& path,
                                                                               std::optional<std::string>& copy_text) {
    std::error_code status_error;
    if (!std::filesystem::is_regular_file(path, status_error)) return std::nullopt;
    auto old_bytes = read_file_bytes(path, max_config_file_bytes);
    if (old_bytes && !truncation_of(*old_bytes, copy_text) && parse_config_text(*old_bytes, false)) {
        refresh_last_good(path, *old_bytes, copy_text);
        copy_text = std::move(*old_bytes);
        return std::nullopt;
    }
    if (old_bytes && is_blank_text(*old_bytes)) return std::nullopt;
    const std::filesystem::path kept = did_not_load_path(path);
    const std::string what = "cannot keep " + path.string() + ", which did not load, as";
    if (!old_bytes) return std::unexpected(save_error(what, kept, old_bytes.error()));
    if (auto written = write_copy(kept, *old_bytes); !written)
        return std::unexpected(save_error(what, kept, written.error()));
    log::warn(log_target, "configuration " + path.string() + " did not load; kept it as " + kept.string() +
                              " before the save replaced it");
    return kept;
}

}  // namespace

std::expected<AppConfig, ConfigError> parse_config(std::string_view text) { return parse_config_text(text, true); }

std::string ConfigError::text() const {
    std::string out = message;
    for (const auto& cause : causes) out += ": " + cause;
    return out;
}

std::expected<AppConfig, ConfigError> load_config(const std::filesystem::path& path) {
    auto loaded = load_config_and_source(path);
    if (!loaded) return std::unexpected(std::move(loaded.error()));
    return std::move(loaded->config);
}

std::expected<LoadedConfig, ConfigError> load_config_and_source(const std::filesystem::path& path) {
    return load_config_file(path, TruncatedFile::use_last_good);
}

std::expected<LoadedConfig, ConfigError> reload_config(const std::filesystem::path& path) {
    return load_config_file(path, TruncatedFile::refuse);
}

std::expected<SavedConfig, ConfigError> save_config(const AppConfig& config, const std::filesystem::path& path) {
    const std::vector<std::string> messages = validate_config(config);
    if (!messages.empty())
        return std::unexpected(ConfigError{"configuration is invalid:\n" + joined_lines(messages), {}, false});
    auto text = config_to_toml(config);
    if (!text) return std::unexpected(ConfigError{text.error(), {}, false});

    const std::filesystem::path temp = config_temp_path(path);
    if (auto written = write_new_file_synced(temp, *text); !written)
        return std::unexpected(save_error("cannot write the temporary file", temp, written.error()));

    // A broken or cut file never replaces a good copy; it is kept apart instead.
    std::optional<std::string> copy_text = read_last_good(path);
    auto kept = keep_old_file(path, copy_text);
    if (!kept) return std::unexpected(std::move(kept.error()));

    if (auto replaced = replace_file(temp, path); !replaced)
        return std::unexpected(save_error("cannot replace " + path.string() + " with", temp, replaced.error()));

    // A new text that is the start of the copy (the old file had more lines after the same settings)
    // would look truncated to the next load: the copy takes the new text, which was just validated.
    if (truncation_of(*text, copy_text)) refresh_last_good(path, *text, copy_text);
    return SavedConfig{std::move(*kept)};
}

std::filesystem::path last_good_path(const std::filesystem::path& path) {
    return path.parent_path() / (config_file_name(path) + ".last-good");
}

std::filesystem::path did_not_load_path(const std::filesystem::path& path) {
    return path.parent_path() / (config_file_name(path) + ".did-not-load");
}

std::filesystem::path config_temp_path(const std::filesystem::path& path) {
    return path.parent_path() / ("." + config_file_name(path) + ".tmp");
}

}  // namespace merovan
