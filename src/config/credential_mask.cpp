/*
 * Finds where the credential is written in a configuration text and stars it out of a read error.
 * hide_credential gets the spans from find_credential_values, masks the part of each that lies in
 * the quoted line, and masks the message's quotations when the error's span touches one. Spans are
 * byte offsets, so `text` has to be the one the error came from.
 */
#include "config/credential_mask.hpp"

#include "config/config_schema.hpp"
#include "toml/toml_written_values.hpp"

#include <algorithm>

namespace merovan {
namespace {

constexpr std::string_view credential_key = "board_token";
constexpr std::string_view credential_section = "remote_management";
// The position of the credential in the section's array form.
constexpr std::size_t credential_position = 4;
// Breaks the build when the schema moves the field, since the array form is matched by position
// alone.
static_assert(std::get<credential_position>(RecordSchema<RemoteManagementConfig>::fields).key == credential_key);

bool is_credential_path(std::span<const toml::PathStep> path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i].key == credential_key && !path[i].index) return true;
        if (path[i].key == credential_section && i + 1 < path.size() && path[i + 1].index == credential_position)
            return true;
    }
    return false;
}

bool overlaps(ByteSpan a, ByteSpan b) {
    // An empty span at 5 would fail the test below against 5 to 9, so a bare position is checked
    // on its own and counts from 5 up to 8.
    if (a.start == a.end) return b.start <= a.start && a.start < b.end;
    return a.start < b.end && b.start < a.end;
}

// Replaces the characters inside `...` and "..." of a message by "*", one per character.
std::string mask_quotations(std::string_view message) {
    std::string out;
    std::size_t i = 0;
    while (i < message.size()) {
        const char c = message[i];
        out += c;
        ++i;
        if (c != '`' && c != '"') continue;
        bool escaped = false;
        while (i < message.size() && (escaped || message[i] != c)) {
            escaped = c == '"' && !escaped && message[i] == '\\';
            if ((static_cast<unsigned char>(message[i]) & 0xC0) != 0x80) out += '*';
            ++i;
        }
        if (i < message.size()) out += message[i++];
    }
    return out;
}

}  // namespace

std::vector<ByteSpan> find_credential_values(std::string_view text) {
    std::vector<ByteSpan> found;
    toml::visit_written_values(text, [&](const toml::WrittenValue& value) {
        if (is_credential_path(value.path)) found.push_back(value.content);
    });
    return found;
}

void hide_credential(TomlReadError& error, std::string_view text) {
    const std::vector<ByteSpan> secrets = find_credential_values(text);
    for (const ByteSpan secret : secrets) {
        if (error.quoted) {
            QuotedLine& quoted = *error.quoted;
            // Clamped to the line: with the line at 100 to 120 and a value at 110 to 130, bytes 10
            // to 19 of the quote are masked. A value outside the line gives an empty range.
            const std::size_t from = std::max(secret.start, quoted.offset);
            const std::size_t to = std::min(secret.end, quoted.offset + quoted.text.size());
            for (std::size_t i = from; i < to; ++i) {
                char& byte = quoted.text[i - quoted.offset];
                if (byte != '\n' && byte != '\r') byte = '*';
            }
        }
        if (error.span && overlaps(*error.span, secret)) error.message = mask_quotations(error.message);
    }
}

}  // namespace merovan
