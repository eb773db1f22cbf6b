#include "config/config_file.hpp"

#include "common/file_io.hpp"
#include "common/log.hpp"
#include "common/utf8.hpp"
#include "config/config_migration.hpp"
#include "config/config_reader.hpp"
#include "config/config_schema.hpp"
#include "config/config_validation.hpp"
#include "config/config_writer.hpp"
#include "toml/toml_document.hpp"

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

ConfigError file_error(const FileError& error) { return ConfigError{error.message, {}}; }

// A reading error's text quotes the line it is about; a line holding the credential keeps its key but
// not its value.
std::string mask_credential_lines(std::string text) {
    constexpr std::string_view key = "board_token";
    std::size_t line_start = 0;
    while (line_start < text.size()) {
        std::size_t line_end = text.find('\n', line_start);
        if (line_end == std::string::npos) line_end = text.size();
        const std::size_t key_at = text.find(key, line_start);
        if (key_at != std::string::npos && key_at < line_end) {
            const std::size_t equals = text.find('=', key_at + key.size());
            const std::size_t cut = equals != std::string::npos && equals < line_end ? equals + 1 : key_at + key.size();
            const std::string masked = equals != std::string::npos && equals < line_end ? " \"********\"" : " ********";
            text.replace(cut, line_end - cut, masked);
            line_end = cut + masked.size();
        }
        line_start = line_end + 1;
    }
    return text;
}

// The credential's value wherever a reading error may quote it: a text that reads as TOML has it
// in the `board_token` of a `remote_management` table or in the fifth element of the section's array
// form (whose line need not name the key), possibly over several lines. Its bytes become "*": the
// byte positions of the error stay valid, so the quoted line keeps its mark.
constexpr std::size_t board_token_position = 4;
static_assert(std::get<board_token_position>(RecordSchema<RemoteManagementConfig>::fields).key == "board_token");

void hide_credential_value(std::string& input) {
    const auto document = toml::parse_document(input);
    if (!document) return;
    const toml::Entry* section = document->find("remote_management");
    if (section == nullptr) return;
    const toml::Value* token = nullptr;
    if (section->value.kind == toml::Kind::table) {
        if (const toml::Entry* entry = section->value.find("board_token")) token = &entry->value;
    } else if (section->value.kind == toml::Kind::array && section->value.elements.size() > board_token_position) {
        token = &section->value.elements[board_token_position];
    }
    if (token == nullptr || token->kind != toml::Kind::string) return;
    for (std::size_t i = token->span.start; i < token->span.end && i < input.size(); ++i)
        if (input[i] != '\n' && input[i] != '\r') input[i] = '*';
}

// Writes the bytes of a clean load to the last-known-good copy, through its own temporary file.
// Failure is ignored: the load goes on without a fresh copy.
void refresh_last_good(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path copy = last_good_path(path);
    if (auto existing = read_file_bytes(copy, max_config_file_bytes); existing && *existing == bytes) return;
    const std::filesystem::path temp = copy.parent_path() / ("." + copy.filename().string() + ".tmp");
    (void)write_file_atomically(copy, temp, bytes);
}

std::expected<AppConfig, ConfigError> parse_config_text(std::string_view text, bool log_events) {
    auto config = parse_app_config_toml(text);
    if (!config) {
        TomlReadError& error = config.error();
        hide_credential_value(error.input);
        return std::unexpected(ConfigError{mask_credential_lines(error.display()), {}});
    }
    if (log_events) migrate_config(*config);
    else migrate_config_quietly(*config);
    const std::vector<std::string> messages = validate_config(*config);
    if (!messages.empty())
        return std::unexpected(ConfigError{"configuration validation failed:\n" + joined_lines(messages), {}});
    return std::move(*config);
}

}  // namespace

std::expected<AppConfig, ConfigError> parse_config(std::string_view text) { return parse_config_text(text, true); }

std::string ConfigError::text() const {
    std::string out = message;
    for (const auto& cause : causes) out += ": " + cause;
    return out;
}

std::expected<AppConfig, ConfigError> load_config(const std::filesystem::path& path) {
    auto text = read_utf8_file(path, max_config_file_bytes);
    if (!text) {
        if (text.error().not_found()) return AppConfig{};
        return std::unexpected(file_error(text.error()));
    }
    auto config = parse_config(*text);
    if (config) {
        refresh_last_good(path, *text);
        return config;
    }
    const std::filesystem::path copy = last_good_path(path);
    if (auto copy_text = read_utf8_file(copy, max_config_file_bytes)) {
        if (auto fallback = parse_config(*copy_text)) {
            log::error(log_target, "configuration " + path.string() + " is invalid (" + config.error().text() +
                                       "); using last-known-good " + copy.string());
            return fallback;
        }
    }
    return config;
}

std::expected<void, ConfigError> save_config(const AppConfig& config, const std::filesystem::path& path) {
    const std::vector<std::string> messages = validate_config(config);
    if (!messages.empty()) return std::unexpected(ConfigError{"configuration is invalid:\n" + joined_lines(messages), {}});
    auto text = config_to_toml(config);
    if (!text) return std::unexpected(ConfigError{text.error(), {}});

    const std::filesystem::path temp = config_temp_path(path);
    if (auto written = write_new_file_synced(temp, *text); !written) return std::unexpected(file_error(written.error()));

    // Keep the old file as the last-known-good copy, unless it no longer loads: a broken file never
    // replaces a good copy.
    if (auto old_text = read_utf8_file(path, max_config_file_bytes); old_text && parse_config_text(*old_text, false)) refresh_last_good(path, *old_text);

    if (auto replaced = replace_file(temp, path); !replaced) return std::unexpected(file_error(replaced.error()));
    return {};
}

std::filesystem::path last_good_path(const std::filesystem::path& path) {
    return path.parent_path() / (config_file_name(path) + ".last-good");
}

std::filesystem::path config_temp_path(const std::filesystem::path& path) {
    return path.parent_path() / ("." + config_file_name(path) + ".tmp");
}

}  // namespace merovan
