#pragma once
// The reading rules that every form of a described record shares: the configuration file (TOML), a
// configuration received as a JSON value, and the replies of the remote service read from JSON text.
// The records are described once (config/schema.hpp); a form says only how its values look.
//
// A record is read from
//   a table:   its entries in the order the form gives them; a key matches a field's name or alias byte
//              for byte; a key that names no field is skipped (the form decides what skipping does); a
//              field met twice is "duplicate field `key`"; then every field not met takes its
//              missing-key value, or fails with "missing field `key`" (first in declaration order);
//   an array:  element i is the value of field i; when the array ends early, the fields left take their
//              missing-key values, or the array fails with "invalid length N, expected struct R with M
//              elements"; surplus elements are dropped unread or refused ("invalid length N, expected
//              fewer elements in array", N counting every element), as the form says;
//   a date-time (TOML only): like a table whose one key names no field.
// Any other value fails with "invalid type: {found}, expected struct R".
//
// Field values: a boolean, a string, an optional (null leaves it unset), an integer within its width
// ("invalid value: integer `n`, expected u8"), a float (an integer converts to the nearest value of
// the field's own width), an enumerated value (its name, or a form's one-entry spelling of it), a list,
// a record, and any type a form reads itself (`read_other`). The first fault ends the reading; nothing
// of a partly read record is kept. A fault takes the span of the innermost value it comes out of.
//
// A Form is a type with these static members:
//   using Value;                                        values are handed around as Value&
//   ReadKind kind(Value&); bool boolean(Value&); std::string text(Value&) (may move the text out);
//   I integer(Value&), where I has to_i64(), to_u64(), to_decimal(), to_double(), to_float();
//   double floating(Value&); std::optional<ByteSpan> span(Value&);
//   MaybeReadFault check_number(Value&)                 a number the form cannot convert
//   MaybeReadFault skip(Value&)                         the value of a key that names no field
//   entries(Value&) -> cursor: std::expected<bool, ReadFault> advance(); std::string_view key(); Value& value();
//                              optionally ByteSpan key_span() (where a duplicate field is reported)
//   elements(Value&) -> cursor: std::expected<bool, ReadFault> advance(); Value& value();
//                               std::expected<std::size_t, ReadFault> skip_rest() (counts what is left)
//   MaybeReadFault read_enum_entry(Value&, match)       an enumerated value that is not a string;
//                                                       match(name) matches the name it holds
//   SurplusElements surplus_elements
//   optionally MaybeReadFault read_other(Value&, T&)    field types only this form knows

#include "config/schema.hpp"
#include "config/value_text.hpp"
#include "toml/toml_read_error.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace merovan {

/// One reading fault, before the form turns it into its own error.
struct ReadFault {
    std::string message;
    std::optional<ByteSpan> span;
};
using MaybeReadFault = std::optional<ReadFault>;

/// The kinds of value a form may hold.
enum class ReadKind : std::uint8_t { null, boolean, integer, floating, string, array, table, datetime };

/// What an array form does with elements beyond a record's last field.
enum class SurplusElements : std::uint8_t { dropped, refused };

/// The word a message uses for an integer width.
constexpr std::string_view width_word(IntWidth width) {
    switch (width) {
        case IntWidth::u8: return "u8";
        case IntWidth::u32: return "u32";
        case IntWidth::u64: return "u64";
        case IntWidth::usize: return "usize";
        case IntWidth::i64: return "i64";
    }
    return "u64";
}

/// "`a`", "`a` or `b`", "one of `a`, `b`, `c`": every name reading accepts, value by value in
/// declaration order, a value's names in ascending byte order.
template <ConfigEnum E>
std::string expected_enum_names() {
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

/// The value named `text`, or "unknown variant `text`, expected ...".
template <ConfigEnum E>
MaybeReadFault match_enum_name(std::string_view text, E& out) {
    for (const auto& entry : EnumSchema<E>::values) {
        if (text == entry.name || (!entry.alias.empty() && text == entry.alias)) {
            out = entry.value;
            return std::nullopt;
        }
    }
    return ReadFault{"unknown variant `" + std::string(text) + "`, expected " + expected_enum_names<E>(), std::nullopt};
}

template <class Form>
class RecordReader {
public:
    using Value = typename Form::Value;

    /// Reads a record from a table, an array or a date-time.
    template <ConfigRecord R>
    static MaybeReadFault read_record(Value& value, R& out) {
        MaybeReadFault fault;
        switch (Form::kind(value)) {
            case ReadKind::table: fault = read_table(value, out); break;
            case ReadKind::array: fault = read_array(value, out); break;
            case ReadKind::datetime: fault = read_datetime(out); break;
            default:
                if (!(fault = Form::check_number(value)))
                    fault = invalid_type(value, "struct " + std::string(RecordSchema<R>::type_name));
        }
        return with_span(std::move(fault), value);
    }

    /// Reads one field's value by the field's type (`width` for integers).
    template <class T>
    static MaybeReadFault read_value(Value& value, T& out, IntWidth width) {
        if (auto fault = Form::check_number(value)) return fault;
        if constexpr (std::is_same_v<T, bool>) {
            if (Form::kind(value) != ReadKind::boolean) return invalid_type(value, "a boolean");
            out = Form::boolean(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (Form::kind(value) != ReadKind::string) return invalid_type(value, "a string");
            out = Form::text(value);
        } else if constexpr (is_optional<T>::value) {
            if (Form::kind(value) == ReadKind::null) {
                out.reset();
                return std::nullopt;
            }
            typename T::value_type inner{};
            if (auto fault = read_value(value, inner, width)) return fault;
            out = std::move(inner);
        } else if constexpr (std::is_same_v<T, double>) {
            return read_double(value, "f64", out);
        } else if constexpr (std::is_same_v<T, float>) {
            if (Form::kind(value) == ReadKind::integer) {
                out = Form::integer(value).to_float();  // straight to the nearest float, one rounding
                return std::nullopt;
            }
            double wide = 0;  // a float is read at double width and then narrowed
            if (auto fault = read_double(value, "f32", wide)) return fault;
            out = static_cast<float>(wide);
        } else if constexpr (std::is_integral_v<T>) {
            return read_integer(value, width, out);
        } else if constexpr (ConfigEnum<T>) {
            if (Form::kind(value) == ReadKind::string) return match_enum_name(Form::text(value), out);
            return Form::read_enum_entry(value, [&](std::string_view name) { return match_enum_name(name, out); });
        } else if constexpr (ConfigRecord<T>) {
            return read_record(value, out);
        } else if constexpr (is_vector<T>::value) {
            return read_list(value, out, width);
        } else if constexpr (requires { Form::read_other(value, out); }) {
            return Form::read_other(value, out);
        } else {
            static_assert(sizeof(T) == 0, "no reader for this field type in this form");
        }
        return std::nullopt;
    }

    /// "invalid type: {found}, expected {expected}".
    static ReadFault invalid_type(Value& value, std::string_view expected) {
        return ReadFault{"invalid type: " + found_text(value) + ", expected " + std::string(expected), std::nullopt};
    }

    /// How messages name a value: "integer `5`", "string \"a\"", "sequence", "map", "null".
    static std::string found_text(Value& value) {
        switch (Form::kind(value)) {
            case ReadKind::null: return "null";
            case ReadKind::boolean: return Form::boolean(value) ? "boolean `true`" : "boolean `false`";
            case ReadKind::integer: return "integer `" + Form::integer(value).to_decimal() + "`";
            case ReadKind::floating: return found_float(Form::floating(value));
            case ReadKind::string: return found_string(Form::text(value));
            case ReadKind::array: return "sequence";
            case ReadKind::table:
            case ReadKind::datetime: return "map";
        }
        return "map";
    }

private:
    template <class T>
    struct is_vector : std::false_type {};
    template <class T>
    struct is_vector<std::vector<T>> : std::true_type {};
    template <class T>
    struct is_optional : std::false_type {};
    template <class T>
    struct is_optional<std::optional<T>> : std::true_type {};

    static MaybeReadFault with_span(MaybeReadFault fault, Value& value) {
        if (fault && !fault->span) fault->span = Form::span(value);
        return fault;
    }

    template <class T>
    static MaybeReadFault read_integer(Value& value, IntWidth width, T& out) {
        if (Form::kind(value) != ReadKind::integer) return invalid_type(value, width_word(width));
        const auto n = Form::integer(value);
        if constexpr (std::is_signed_v<T>) {
            const auto v = n.to_i64();
            if (v) {
                out = *v;
                return std::nullopt;
            }
        } else {
            const auto v = n.to_u64();
            if (v && *v <= std::numeric_limits<T>::max()) {
                out = static_cast<T>(*v);
                return std::nullopt;
            }
        }
        return ReadFault{"invalid value: integer `" + n.to_decimal() + "`, expected " + std::string(width_word(width)),
                         std::nullopt};
    }

    static MaybeReadFault read_double(Value& value, std::string_view word, double& out) {
        if (Form::kind(value) == ReadKind::floating)
            out = Form::floating(value);
        else if (Form::kind(value) == ReadKind::integer)
            out = Form::integer(value).to_double();
        else
            return invalid_type(value, word);
        return std::nullopt;
    }

    template <class T>
    static MaybeReadFault read_list(Value& value, std::vector<T>& out, IntWidth width) {
        if (Form::kind(value) != ReadKind::array) return invalid_type(value, "a sequence");
        std::vector<T> items;
        auto elements = Form::elements(value);
        for (;;) {
            auto more = elements.advance();
            if (!more) return std::move(more.error());
            if (!*more) break;
            T item{};
            if (auto fault = read_value(elements.value(), item, width))
                return with_span(std::move(fault), elements.value());
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return std::nullopt;
    }

    static std::string length_fault(std::size_t given, std::string_view expected) {
        return "invalid length " + std::to_string(given) + ", expected " + std::string(expected);
    }

    template <ConfigRecord R>
    static std::string record_length_text() {
        constexpr std::size_t n = field_count<R>;
        return "struct " + std::string(RecordSchema<R>::type_name) + " with " + std::to_string(n) +
               (n == 1 ? " element" : " elements");
    }

    // The first field not met that must be given, in declaration order.
    template <ConfigRecord R>
    static MaybeReadFault missing_field(const std::array<bool, field_count<R>>& seen) {
        MaybeReadFault fault;
        for_each_field<R>([&](auto index, const auto& f) {
            if (!fault && !seen[index] && presence_of<R>(f) == Presence::required)
                fault = ReadFault{"missing field `" + std::string(f.key) + "`", std::nullopt};
        });
        return fault;
    }

    template <ConfigRecord R>
    static MaybeReadFault read_table(Value& table, R& out) {
        R result = missing_key_values<R>();
        std::array<bool, field_count<R>> seen{};
        auto entries = Form::entries(table);
        for (;;) {
            auto more = entries.advance();
            if (!more) return std::move(more.error());
            if (!*more) break;
            const std::string_view key = entries.key();
            Value& value = entries.value();
            bool matched = false;
            MaybeReadFault fault;
            for_each_field<R>([&](auto index, const auto& f) {
                if (matched || (key != f.key && (f.alias.empty() || key != f.alias))) return;
                matched = true;
                if (seen[index]) {
                    fault = ReadFault{"duplicate field `" + std::string(f.key) + "`", std::nullopt};
                    if constexpr (requires { entries.key_span(); }) fault->span = entries.key_span();
                    return;
                }
                seen[index] = true;
                fault = read_value(value, result.*(f.member), f.width);
            });
            if (!matched) fault = Form::skip(value);
            if (fault) return with_span(std::move(fault), value);
        }
        if (auto fault = missing_field<R>(seen)) return with_span(std::move(fault), table);
        out = std::move(result);
        return std::nullopt;
    }

    template <ConfigRecord R>
    static MaybeReadFault read_array(Value& array, R& out) {
        R result = missing_key_values<R>();
        auto elements = Form::elements(array);
        std::size_t given = 0;
        bool ended = false;
        bool element_required = false;  // a field left without its element has no missing-key value
        MaybeReadFault fault;
        for_each_field<R>([&](auto, const auto& f) {
            if (fault) return;
            if (!ended) {
                auto more = elements.advance();
                if (!more) {
                    fault = std::move(more.error());
                    return;
                }
                ended = !*more;
            }
            if (ended) {
                element_required = element_required || presence_of<R>(f) == Presence::required ||
                                   presence_of<R>(f) == Presence::optional_key;
                return;
            }
            ++given;
            fault = with_span(read_value(elements.value(), result.*(f.member), f.width), elements.value());
        });
        if (fault) return fault;
        if (ended) {
            if (element_required) return ReadFault{length_fault(given, record_length_text<R>()), std::nullopt};
        } else {
            auto rest = elements.skip_rest();
            if (!rest) return std::move(rest.error());
            if (*rest > 0 && Form::surplus_elements == SurplusElements::refused)
                return ReadFault{length_fault(given + *rest, "fewer elements in array"), std::nullopt};
        }
        out = std::move(result);
        return std::nullopt;
    }

    // A date-time stands for a table whose one key names no field.
    template <ConfigRecord R>
    static MaybeReadFault read_datetime(R& out) {
        if (auto fault = missing_field<R>(std::array<bool, field_count<R>>{})) return fault;
        out = missing_key_values<R>();
        return std::nullopt;
    }
};

}  // namespace merovan
