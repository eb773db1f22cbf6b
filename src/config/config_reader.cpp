/*
 * Turns configuration text into an AppConfig in two stages: toml::parse_document builds a value
 * tree, then the generic RecordReader walks it through TomlForm, which tells it the kinds,
 * contents and order of the values. Numbers must pass a conversion check before their values are
 * taken. Faults come back as return values, some with a span, and the source line is quoted last,
 * because the tree walk has no text to quote from. A separate helper compares a text's root keys
 * with two configurations.
 */
#include "config/config_reader.hpp"

#include "config/config_schema.hpp"
#include "config/record_reader.hpp"

#include <string>

namespace merovan {
namespace {

// Converts an integer or float value's text; other kinds pass.
MaybeReadFault convert_number(const toml::Value& value) {
    // The converted number is thrown away: only success matters here, and a failure is tied to the
    // value's span.
    if (value.kind == toml::Kind::integer) {
        if (auto n = toml::to_integer(value); !n) return ReadFault{n.error(), value.span};
    } else if (value.kind == toml::Kind::floating) {
        if (auto x = toml::to_double(value); !x) return ReadFault{x.error(), value.span};
    }
    return std::nullopt;
}

// The value of a key that names no field: walked in full, every number converted.
MaybeReadFault convert_numbers_within(const toml::Value& value) {
    // Stops at the first fault, so a bad number fails the read even under an unknown key. The
    // recursion goes as deep as the value is nested.
    if (auto fault = convert_number(value)) return fault;
    for (const auto& element : value.elements)
        if (auto fault = convert_numbers_within(element)) return fault;
    for (const auto& entry : value.entries)
        if (auto fault = convert_numbers_within(entry.value)) return fault;
    return std::nullopt;
}

// How the configuration file holds its values. Tables come with their entries in ascending byte order
// of their keys; surplus array elements are dropped unread; an enumerated value may be a table of one
// entry whose key is the name and whose value is an empty table or array.
struct TomlForm {
    using Value = const toml::Value;

    static ReadKind kind(Value& value) {
        switch (value.kind) {
            case toml::Kind::string: return ReadKind::string;
            case toml::Kind::integer: return ReadKind::integer;
            case toml::Kind::floating: return ReadKind::floating;
            case toml::Kind::boolean: return ReadKind::boolean;
            case toml::Kind::datetime: return ReadKind::datetime;
            case toml::Kind::array: return ReadKind::array;
            case toml::Kind::table: return ReadKind::table;
        }
        return ReadKind::table;
    }
    static bool boolean(Value& value) { return value.boolean; }
    static std::string text(Value& value) { return value.text; }
    // Numbers are converted by check_number before any reader looks at them.
    static toml::Integer integer(Value& value) { return *toml::to_integer(value); }
    static double floating(Value& value) { return *toml::to_double(value); }
    static std::optional<ByteSpan> span(Value& value) { return value.span; }
    static MaybeReadFault check_number(Value& value) { return convert_number(value); }
    static MaybeReadFault skip(Value& value) { return convert_numbers_within(value); }

    // Here next is one past the current entry, so key and value may be called only after advance
    // has returned true; before that, next - 1 would wrap. The cursor refers to the table's own
    // vector, which must outlive it.
    struct Entries {
        const std::vector<toml::Entry>& entries;
        std::size_t next = 0;

        std::expected<bool, ReadFault> advance() { return next++ < entries.size(); }
        std::string_view key() const { return entries[next - 1].key; }
        Value& value() const { return entries[next - 1].value; }
    };
    static Entries entries(Value& table) { return {table.entries}; }

    struct Elements {
        const std::vector<toml::Value>& elements;
        std::size_t next = 0;

        std::expected<bool, ReadFault> advance() { return next++ < elements.size(); }
        Value& value() const { return elements[next - 1]; }
        // An advance past the end still counts up, leaving next at size + 1; min keeps the
        // subtraction from wrapping. Of 3 elements, 2 read leave 1, and a next of 4 leaves 0.
        std::expected<std::size_t, ReadFault> skip_rest() { return elements.size() - std::min(next, elements.size()); }
    };
    static Elements elements(Value& array) { return {array.elements}; }
    static constexpr SurplusElements surplus_elements = SurplusElements::dropped;

    template <class Match>
    static MaybeReadFault read_enum_entry(Value& value, Match&& match) {
        if (value.kind != toml::Kind::table) return ReadFault{"wanted string or table", std::nullopt};
        if (value.entries.empty()) return ReadFault{"wanted exactly 1 element, found 0 elements", std::nullopt};
        if (value.entries.size() > 1) return ReadFault{"wanted exactly 1 element, more than 1 element", std::nullopt};
        const toml::Entry& entry = value.entries.front();
        // The name is matched before its payload is examined, so a fault in the name is the one
        // reported when both are wrong.
        if (auto fault = match(entry.key)) return fault;
        const toml::Value& inner = entry.value;
        // A number is refused here either way; converting first lets a malformed one report its
        // own fault and span instead of the kind mismatch.
        if (auto fault = convert_number(inner)) return fault;
        if (inner.kind == toml::Kind::table) {
            if (!inner.entries.empty()) return ReadFault{"expected empty table", std::nullopt};
        } else if (inner.kind == toml::Kind::array) {
            if (!inner.elements.empty()) return ReadFault{"expected empty array", std::nullopt};
        } else {
            return ReadFault{"expected table, found " + std::string(toml::kind_name(inner.kind)), std::nullopt};
        }
        return std::nullopt;
    }
};

}  // namespace

std::expected<AppConfig, TomlReadError> read_app_config_document(const toml::Value& root) {
    AppConfig config;
    if (auto fault = RecordReader<TomlForm>::read_record(root, config))
        return std::unexpected(TomlReadError{std::move(fault->message), fault->span, {}});
    return config;
}

std::vector<std::string_view> root_keys_left_out(std::string_view text, const AppConfig& read,
                                                 const AppConfig& current) {
    // A key is listed only when the text lacks it and the two configurations differ in its field.
    // Text that does not parse gives an empty list, the same result as nothing left out.
    std::vector<std::string_view> left_out;
    const auto document = toml::parse_document(text);
    if (!document) return left_out;
    for_each_field<AppConfig>([&](auto, const auto& field) {
        if (document->find(field.key) == nullptr && !(read.*field.member == current.*field.member))
            left_out.push_back(field.key);
    });
    return left_out;
}

std::expected<AppConfig, TomlReadError> parse_app_config_toml(std::string_view text) {
    auto document = toml::parse_document(text);
    auto config = document ? read_app_config_document(*document) : std::unexpected(std::move(document.error()));
    if (!config) config.error().quote_line(text);
    return config;
}

}  // namespace merovan
