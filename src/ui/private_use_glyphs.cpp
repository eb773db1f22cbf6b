#include "ui/private_use_glyphs.hpp"

#include "common/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace merovan {
namespace {

// Font tables are big-endian. Each byte goes through unsigned char first, or a byte of 0x80 and
// above could be sign-extended and spoil the higher bits. Callers check that the bytes exist.
std::uint32_t read_u32(std::string_view bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

std::uint16_t read_u16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                      static_cast<unsigned char>(bytes[at + 1]));
}

// Overwrites four bytes that must already exist; append_u32 grows the string first.
void write_u32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

void append_u32(std::string& bytes, std::uint32_t v) {
    bytes.resize(bytes.size() + 4);
    write_u32(bytes, bytes.size() - 4, v);
}

void append_u16(std::string& bytes, std::uint16_t v) {
    bytes.push_back(static_cast<char>(v >> 8));
    bytes.push_back(static_cast<char>(v & 0xFF));
}

// A run of characters with consecutive glyphs, both ends included: with first 0x1F321 and glyph
// 500, character 0x1F324 has glyph 503.
struct Group {
    std::uint32_t first;
    std::uint32_t last;
    std::uint32_t glyph;  // glyph of `first`
};

// The sum of the table's big-endian 32-bit words, as the table directory records it.
std::uint32_t table_checksum(std::string_view table) {
    std::uint32_t sum = 0;
    std::string padded(table);
    // Zeros fill the last word, so a table of 5 bytes is summed as 8. The sum wraps at 32 bits, as
    // the font format expects.
    padded.resize((padded.size() + 3) / 4 * 4, '\0');
    for (std::size_t i = 0; i < padded.size(); i += 4) sum += read_u32(padded, i);
    return sum;
}

// Returns the groups of the first full-range Unicode subtable in format 12. Records of another
// encoding or format are passed over, while a group count that overruns the table ends the search
// with nothing.
std::optional<std::vector<Group>> format12_groups(std::string_view cmap) {
    if (cmap.size() < 4) return std::nullopt;
    const std::uint16_t count = read_u16(cmap, 2);
    if (cmap.size() < 4 + std::size_t{count} * 8) return std::nullopt;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t record = 4 + std::size_t{i} * 8;
        const std::uint16_t platform = read_u16(cmap, record);
        const std::uint16_t encoding = read_u16(cmap, record + 2);
        const bool unicode32 = (platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6));
        if (!unicode32) continue;
        const std::size_t at = read_u32(cmap, record + 4);
        if (at + 16 > cmap.size() || read_u16(cmap, at) != 12) continue;
        const std::uint32_t groups = read_u32(cmap, at + 12);
        // Dividing the room left avoids multiplying an unchecked count. With 40 bytes from the
        // subtable's start, (40 - 16) / 12 allows 2 groups.
        if (groups > (cmap.size() - at - 16) / 12) return std::nullopt;
        std::vector<Group> result;
        for (std::uint32_t g = 0; g < groups; ++g) {
            const std::size_t group = at + 16 + std::size_t{g} * 12;
            result.push_back({read_u32(cmap, group), read_u32(cmap, group + 4), read_u32(cmap, group + 8)});
        }
        return result;
    }
    return std::nullopt;
}

}  // namespace

bool needs_private_use(std::string_view text) {
    // Every pictograph is a four-byte sequence starting F0 9F 8C..97.
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) != 0xF0 || static_cast<unsigned char>(text[i + 1]) != 0x9F) continue;
        const auto third = static_cast<unsigned char>(text[i + 2]);
        if (third >= 0x8C && third <= 0x97) return true;
    }
    return false;
}

void append_with_private_use(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto decoded = decode_utf8_at(text, i);
        if (decoded && decoded->code_point != drawn_code_point(decoded->code_point)) {
            append_utf8(out, drawn_code_point(decoded->code_point));
            i += decoded->length;
        } else {
            // An undecodable byte is copied as it is and skipped alone, so the loop always
            // advances and the damage does not spread to the text after it.
            const std::size_t length = decoded ? decoded->length : 1;
            out.append(text.substr(i, length));
            i += length;
        }
    }
}

std::expected<std::string, std::string> add_private_use_mappings(std::string_view font) {
    if (font.size() < 12) return std::unexpected(std::string("not a font: too short"));
    const std::uint16_t tables = read_u16(font, 4);
    // The directory starts after a 12-byte header and has 16 bytes per table: tag, checksum,
    // offset and length, four bytes each.
    if (font.size() < 12 + std::size_t{tables} * 16)
        return std::unexpected(std::string("not a font: table directory cut short"));
    std::optional<std::size_t> cmap_record;
    for (std::uint16_t i = 0; i < tables; ++i)
        if (font.substr(12 + std::size_t{i} * 16, 4) == "cmap") cmap_record = 12 + std::size_t{i} * 16;
    if (!cmap_record) return std::unexpected(std::string("the font has no character map"));
    const std::size_t cmap_offset = read_u32(font, *cmap_record + 8);
    const std::size_t cmap_length = read_u32(font, *cmap_record + 12);
    // The offset is checked first, so the subtraction cannot wrap below zero.
    if (cmap_offset > font.size() || cmap_length > font.size() - cmap_offset)
        return std::unexpected(std::string("the character map lies outside the font"));
    auto groups = format12_groups(font.substr(cmap_offset, cmap_length));
    if (!groups) return std::unexpected(std::string("the font has no 32-bit Unicode character map"));

    // Every pictograph the font has, one group per character, under its stand-in.
    std::vector<Group> added;
    const auto mapped = [&](std::uint32_t c) {
        return std::any_of(groups->begin(), groups->end(), [c](const Group& g) { return c >= g.first && c <= g.last; });
    };
    for (const Group& g : *groups) {
        // Clamping to the pictograph range keeps the loop short even when a group covers far more
        // characters.
        for (std::uint32_t c = std::max<std::uint32_t>(g.first, pictograph_first);
             c <= std::min<std::uint32_t>(g.last, pictograph_last); ++c) {
            const std::uint32_t stand_in = drawn_code_point(c);
            if (!mapped(stand_in)) added.push_back({stand_in, stand_in, g.glyph + (c - g.first)});
        }
    }
    groups->insert(groups->end(), added.begin(), added.end());
    std::sort(groups->begin(), groups->end(), [](const Group& a, const Group& b) { return a.first < b.first; });

    // A new character map with the one subtable, appended to the font; the directory points to it
    // and the old map stays behind unused.
    std::string cmap;
    append_u16(cmap, 0);   // version
    append_u16(cmap, 1);   // one subtable
    append_u16(cmap, 3);   // Windows platform
    append_u16(cmap, 10);  // Unicode, full repertoire
    append_u32(cmap, 12);  // subtable offset
    append_u16(cmap, 12);  // format 12
    append_u16(cmap, 0);
    // Subtable length, header included: 3 groups give 16 + 36 = 52 bytes.
    append_u32(cmap, static_cast<std::uint32_t>(16 + groups->size() * 12));
    append_u32(cmap, 0);  // language
    append_u32(cmap, static_cast<std::uint32_t>(groups->size()));
    for (const Group& g : *groups) {
        append_u32(cmap, g.first);
        append_u32(cmap, g.last);
        append_u32(cmap, g.glyph);
    }

    std::string result(font);
    // Tables start on four-byte boundaries. Since bytes are only added at the end, the offsets of
    // all other tables and `cmap_record` itself stay valid.
    result.resize((result.size() + 3) / 4 * 4, '\0');
    const std::size_t new_offset = result.size();
    result += cmap;
    result.resize((result.size() + 3) / 4 * 4, '\0');
    // Only this directory record is rewritten: checksum, offset and length at 4, 8 and 12 bytes
    // into it. The length leaves out the padding.
    write_u32(result, *cmap_record + 4, table_checksum(cmap));
    write_u32(result, *cmap_record + 8, static_cast<std::uint32_t>(new_offset));
    write_u32(result, *cmap_record + 12, static_cast<std::uint32_t>(cmap.size()));
    return result;
}

}  // namespace merovan
