/*
 * Turns the bytes of a day file into a record, driven by a table of keys for each record type.
 * read_day_file checks the encoding, parses the TOML and then walks the entries, using the table
 * to find the member to fill and the type its value must have. The first fault ends the read with
 * a one-line message, so a caller gets a complete record or none of it. The two public parsers
 * differ only in the record and table they pass.
 */
#include "content/day_overrides.hpp"

#include "common/utf8.hpp"
#include "toml/toml_document.hpp"

#include <span>
#include <variant>

namespace merovan {
namespace {

using TextField = std::optional<std::string>;
using ListField = std::optional<std::vector<std::string>>;

/// One key of a day file and the record field it fills.
template <class Record>
struct FieldRule {
    std::string_view key;
    // The alternative held decides the TOML type the key must have: a string for a TextField, an
    // array of strings for a ListField.
    std::variant<TextField Record::*, ListField Record::*> field;
};

// A member without a row here is never filled, and its key is ignored as unknown.
constexpr FieldRule<DayOverrides> override_fields[] = {
    {"yom_chabad_he", &DayOverrides::yom_chabad_he},       {"hayom_yom_he", &DayOverrides::hayom_yom_he},
    {"hayom_yom_en", &DayOverrides::hayom_yom_en},         {"tehillim_he", &DayOverrides::tehillim_he},
    {"shiurei_limud_he", &DayOverrides::shiurei_limud_he}, {"jewish_history_he", &DayOverrides::jewish_history_he},
    {"daily_thought_he", &DayOverrides::daily_thought_he}, {"laws_and_customs_he", &DayOverrides::laws_and_customs_he},
    {"mispalelim_he", &DayOverrides::mispalelim_he},       {"ticker_text", &DayOverrides::ticker_text},
    {"bottom_status_he", &DayOverrides::bottom_status_he},
};

constexpr FieldRule<HayomYomDataset> dataset_fields[] = {
    {"hayom_yom_he", &HayomYomDataset::hayom_yom_he},
    {"hayom_yom_en", &HayomYomDataset::hayom_yom_en},
};

// "TOML parse error at line 3, column 17: <message>", or the message alone without a position.
std::string one_line(TomlReadError error, std::string_view bytes) {
    if (!error.span) return error.message;
    error.quote_line(bytes);
    const std::string shown = error.display();
    // Only the first line of the display, the one with the position, is kept; without a line break
    // find gives npos and substr keeps it all.
    return shown.substr(0, shown.find('\n')) + ": " + error.message;
}

std::string type_message(std::string_view key, std::string_view expected, const toml::Value& found) {
    return "invalid type for key `" + std::string(key) + "`: expected " + std::string(expected) + ", found " +
           std::string(toml::kind_name(found.kind));
}

template <class Record>
std::expected<Record, std::string> read_day_file(std::string_view bytes, std::span<const FieldRule<Record>> rules) {
    if (const auto bad = first_invalid_utf8(bytes))
        return std::unexpected("invalid UTF-8 sequence at byte " + std::to_string(*bad));
    auto document = toml::parse_document(bytes);
    if (!document) return std::unexpected(one_line(std::move(document.error()), bytes));

    Record record;
    // The entries come in the order of the document, so the first fault met is the first written.
    for (const toml::Entry& entry : document->entries) {
        for (const FieldRule<Record>& rule : rules) {
            if (rule.key != entry.key) continue;
            const toml::Value& value = entry.value;
            if (const auto* text_field = std::get_if<TextField Record::*>(&rule.field)) {
                if (value.kind != toml::Kind::string)
                    return std::unexpected(
                        one_line({type_message(rule.key, "a string", value), value.span, {}}, bytes));
                record.*(*text_field) = value.text;
            } else {
                const auto list_field = std::get<ListField Record::*>(rule.field);
                if (value.kind != toml::Kind::array)
                    return std::unexpected(
                        one_line({type_message(rule.key, "an array of strings", value), value.span, {}}, bytes));
                // Collected apart from the record: ["a", 3] fails at the 3, with that item's
                // position in the message. An empty array gives a present, empty list, which
                // differs from a missing key.
                std::vector<std::string> items;
                for (const toml::Value& item : value.elements) {
                    if (item.kind != toml::Kind::string)
                        return std::unexpected(
                            one_line({type_message(rule.key, "a string", item), item.span, {}}, bytes));
                    items.push_back(item.text);
                }
                record.*list_field = std::move(items);
            }
        }
    }
    return record;
}

}  // namespace

std::expected<DayOverrides, std::string> parse_day_overrides(std::string_view bytes) {
    // The record type is written out because it cannot be deduced from an array passed as a span.
    return read_day_file<DayOverrides>(bytes, override_fields);
}

std::expected<HayomYomDataset, std::string> parse_hayom_yom_dataset(std::string_view bytes) {
    return read_day_file<HayomYomDataset>(bytes, dataset_fields);
}

}  // namespace merovan
