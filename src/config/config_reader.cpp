#include "config/config_reader.hpp"

#include "config/config_schema.hpp"
#include "config/value_text.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace merovan {
namespace {

// A reading fault before the document text is attached. A fault without a span takes the span of
// the value whose reading it comes out of.
struct Fault {
    std::string message;
    std::optional<ByteSpan> span;
};
using MaybeFault = std::optional<Fault>;

MaybeFault with_span(MaybeFault fault, const ByteSpan& span) {
    if (fault && !fault->span) fault->span = span;
    return fault;
}

template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};

std::string_view width_word(IntWidth width) {
    switch (width) {
        case IntWidth::u8: return "u8";
        case IntWidth::u32: return "u32";
        case IntWidth::u64: return "u64";
        case IntWidth::usize: return "usize";
        case IntWidth::i64: return "i64";
    }
    return "u64";
}

// Converts an integer or float value's text; other kinds pass.
MaybeFault convert_number(const toml::Value& value) {
    if (value.kind == toml::Kind::integer) {
        if (auto n = toml::to_integer(value); !n) return Fault{n.error(), value.span};
    } else if (value.kind == toml::Kind::floating) {
        if (auto x = toml::to_double(value); !x) return Fault{x.error(), value.span};
    }
    return std::nullopt;
}

// The value of a key that names no field: walked in full, every number converted.
MaybeFault convert_numbers_within(const toml::Value& value) {
    if (auto fault = convert_number(value)) return fault;
    for (const auto& element : value.elements)
        if (auto fault = convert_numbers_within(element)) return fault;
    for (const auto& entry : value.entries)
        if (auto fault = convert_numbers_within(entry.value)) return fault;
    return std::nullopt;
}

// How "invalid type" messages name a value (numbers are already known to convert).
std::string found_text(const toml::Value& value) {
    switch (value.kind) {
        case toml::Kind::string: return found_string(value.text);
        case toml::Kind::integer: return "integer `" + toml::to_integer(value)->to_decimal() + "`";
        case toml::Kind::floating: return found_float(*toml::to_double(value));
        case toml::Kind::boolean: return value.boolean ? "boolean `true`" : "boolean `false`";
        case toml::Kind::array: return "sequence";
        case toml::Kind::datetime:
        case toml::Kind::table: return "map";
    }
    return "map";
}

Fault invalid_type(const toml::Value& value, std::string_view expected) {
    return Fault{"invalid type: " + found_text(value) + ", expected " + std::string(expected), std::nullopt};
}

// [SECTION] Scalars

MaybeFault read_integer(const toml::Value& value, IntWidth width, auto& out) {
    if (value.kind != toml::Kind::integer) return invalid_type(value, width_word(width));
    const toml::Integer n = *toml::to_integer(value);
    const auto fail = [&] {
        return Fault{"invalid value: integer `" + n.to_decimal() + "`, expected " + std::string(width_word(width)),
                     std::nullopt};
    };
    using T = std::remove_reference_t<decltype(out)>;
    if constexpr (std::is_signed_v<T>) {
        const auto v = n.to_i64();
        if (!v) return fail();
        out = *v;
    } else {
        const auto v = n.to_u64();
        if (!v || *v > std::numeric_limits<T>::max()) return fail();
        out = static_cast<T>(*v);
    }
    return std::nullopt;
}

MaybeFault read_double(const toml::Value& value, std::string_view word, double& out) {
    if (value.kind == toml::Kind::floating) {
        out = *toml::to_double(value);
    } else if (value.kind == toml::Kind::integer) {
        out = toml::to_integer(value)->to_double();
    } else {
        return invalid_type(value, word);
    }
    return std::nullopt;
}

// [SECTION] Enumerations

template <ConfigEnum E>
std::string expected_names() {
    std::vector<std::string_view> names;
    for (const auto& entry : EnumSchema<E>::values) {
        std::vector<std::string_view> of_value{entry.name};
        if (!entry.alias.empty()) of_value.push_back(entry.alias);
        std::sort(of_value.begin(), of_value.end());
        names.insert(names.end(), of_value.begin(), of_value.end());
    }
    const auto quoted = [](std::string_view name) { return "`" + std::string(name) + "`"; };
    if (names.size() == 1) return quoted(names[0]);
    if (names.size() == 2) return quoted(names[0]) + " or " + quoted(names[1]);
    std::string out = "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + quoted(names[i]);
    return out;
}

template <ConfigEnum E>
MaybeFault match_enum_name(std::string_view text, E& out) {
    for (const auto& entry : EnumSchema<E>::values) {
        if (text == entry.name || (!entry.alias.empty() && text == entry.alias)) {
            out = entry.value;
            return std::nullopt;
        }
    }
    return Fault{"unknown variant `" + std::string(text) + "`, expected " + expected_names<E>(), std::nullopt};
}

// A name as a string, or a table of one entry whose key is the name and whose value is empty.
template <ConfigEnum E>
MaybeFault read_enum(const toml::Value& value, E& out) {
    if (value.kind == toml::Kind::string) return match_enum_name(value.text, out);
    if (value.kind != toml::Kind::table) return Fault{"wanted string or table", std::nullopt};
    if (value.entries.empty()) return Fault{"wanted exactly 1 element, found 0 elements", std::nullopt};
    if (value.entries.size() > 1) return Fault{"wanted exactly 1 element, more than 1 element", std::nullopt};
    const toml::Entry& entry = value.entries.front();
    E named{};
    if (auto fault = match_enum_name(entry.key, named)) return fault;
    const toml::Value& inner = entry.value;
    if (auto fault = convert_number(inner)) return fault;
    if (inner.kind == toml::Kind::table) {
        if (!inner.entries.empty()) return Fault{"expected empty table", std::nullopt};
    } else if (inner.kind == toml::Kind::array) {
        if (!inner.elements.empty()) return Fault{"expected empty array", std::nullopt};
    } else {
        return Fault{"expected table, found " + std::string(toml::kind_name(inner.kind)), std::nullopt};
    }
    out = named;
    return std::nullopt;
}

// [SECTION] Records

template <ConfigRecord R>
MaybeFault read_record(const toml::Value& value, R& out);

// One field's value, by the field's type. Numbers are converted before anything else is looked at.
template <class T>
MaybeFault read_field_value(const toml::Value& value, T& out, IntWidth width) {
    if (auto fault = convert_number(value)) return fault;
    if constexpr (std::is_same_v<T, bool>) {
        if (value.kind != toml::Kind::boolean) return invalid_type(value, "a boolean");
        out = value.boolean;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.kind != toml::Kind::string) return invalid_type(value, "a string");
        out = value.text;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value.kind != toml::Kind::string) return invalid_type(value, "a string");
        out = value.text;
    } else if constexpr (std::is_same_v<T, double>) {
        return read_double(value, "f64", out);
    } else if constexpr (std::is_same_v<T, float>) {
        if (value.kind == toml::Kind::integer) {
            out = toml::to_integer(value)->to_float();  // straight to the nearest float
            return std::nullopt;
        }
        double wide = 0;  // a float text is read as a double and then narrowed
        if (auto fault = read_double(value, "f32", wide)) return fault;
        out = static_cast<float>(wide);
    } else if constexpr (std::is_integral_v<T>) {
        return read_integer(value, width, out);
    } else if constexpr (ConfigEnum<T>) {
        return read_enum(value, out);
    } else if constexpr (ConfigRecord<T>) {
        return read_record(value, out);
    } else if constexpr (is_vector<T>::value) {
        if (value.kind != toml::Kind::array) return invalid_type(value, "a sequence");
        T items;
        items.reserve(value.elements.size());
        for (const auto& element : value.elements) {
            typename T::value_type item{};
            if (auto fault = read_field_value(element, item, width)) return with_span(fault, element.span);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else {
        static_assert(sizeof(T) == 0, "no reader for this field type");
    }
    return std::nullopt;
}

template <ConfigRecord R>
MaybeFault missing_required_key(const std::array<bool, field_count<R>>& seen) {
    MaybeFault fault;
    for_each_field<R>([&](auto index, const auto& f) {
        if (!fault && !seen[index]) fault = Fault{"missing field `" + std::string(f.key) + "`", std::nullopt};
    });
    return fault;
}

template <ConfigRecord R>
MaybeFault read_record_table(const toml::Value& table, R& out) {
    R result = missing_key_values<R>();
    std::array<bool, field_count<R>> seen{};
    for (const toml::Entry& entry : table.entries) {
        bool matched = false;
        MaybeFault fault;
        for_each_field<R>([&](auto index, const auto& f) {
            if (matched || entry.key != f.key) return;
            matched = true;
            seen[index] = true;
            fault = read_field_value(entry.value, result.*(f.member), f.width);
        });
        if (!matched) fault = convert_numbers_within(entry.value);
        if (fault) return with_span(fault, entry.value.span);
    }
    if constexpr (keys_required<R>()) {
        if (auto fault = missing_required_key<R>(seen)) return with_span(fault, table.span);
    }
    out = std::move(result);
    return std::nullopt;
}

// Elements stand for the keys in declaration order; missing trailing ones take their missing-key
// values, surplus ones are dropped unread.
template <ConfigRecord R>
MaybeFault read_record_array(const toml::Value& array, R& out) {
    R result = missing_key_values<R>();
    const std::size_t given = array.elements.size();
    MaybeFault fault;
    for_each_field<R>([&](auto index, const auto& f) {
        if (fault || index >= given) return;
        const toml::Value& element = array.elements[index];
        fault = with_span(read_field_value(element, result.*(f.member), f.width), element.span);
    });
    if (fault) return fault;
    if constexpr (keys_required<R>()) {
        if (given < field_count<R>)
            return Fault{"invalid length " + std::to_string(given) + ", expected struct " +
                             std::string(RecordSchema<R>::type_name) + " with " + std::to_string(field_count<R>) +
                             " elements",
                         array.span};
    }
    out = std::move(result);
    return std::nullopt;
}

// A date-time stands for a table whose one key names no field: every key takes its missing-key value.
template <ConfigRecord R>
MaybeFault read_record_datetime(R& out) {
    if constexpr (keys_required<R>()) {
        return missing_required_key<R>(std::array<bool, field_count<R>>{});
    } else {
        out = missing_key_values<R>();
        return std::nullopt;
    }
}

template <ConfigRecord R>
MaybeFault read_record(const toml::Value& value, R& out) {
    MaybeFault fault;
    switch (value.kind) {
        case toml::Kind::table: fault = read_record_table(value, out); break;
        case toml::Kind::array: fault = read_record_array(value, out); break;
        case toml::Kind::datetime: fault = read_record_datetime(out); break;
        default:
            if (!(fault = convert_number(value)))
                fault = invalid_type(value, "struct " + std::string(RecordSchema<R>::type_name));
    }
    return with_span(fault, value.span);
}

TomlReadError to_error(Fault fault) { return TomlReadError{std::move(fault.message), fault.span, {}}; }

}  // namespace

std::expected<AppConfig, TomlReadError> read_app_config_document(const toml::Value& root) {
    AppConfig config;
    if (auto fault = read_record(root, config)) return std::unexpected(to_error(std::move(*fault)));
    return config;
}

std::expected<AppConfig, TomlReadError> parse_app_config_toml(std::string_view text) {
    auto document = toml::parse_document(text);
    auto config = document ? read_app_config_document(*document) : std::unexpected(std::move(document.error()));
    if (!config) config.error().quote_line(text);
    return config;
}

}  // namespace merovan
