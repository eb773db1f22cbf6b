#pragma once
// How a configuration record is described once, for every form that reads or writes it (the TOML
// reader and writer, the JSON form): its type name, its keys in declaration order with the member
// each one fills, and the value a key takes when a table leaves it out.
//
//   template <> struct RecordSchema<LocationConfig> {
//       static constexpr std::string_view type_name = "LocationConfig";
//       static constexpr auto fields = std::make_tuple(field("name", &LocationConfig::name), ...);
//   };
//
// Optional members of a schema:
//   static R missing_key_values();            // when they differ from the member defaults (R{})
//   static constexpr bool keys_required = true;  // every key must be given (no missing-key values)
//
// A field may also carry a second name that reading accepts (`field(...).also_named("device_id")`)
// and its own rule for being left out (`field(...).when_missing(Presence::defaulted)`), where it
// differs from its record's; the configuration's records use neither, the remote service's replies do.
//
// Enumerations are described by EnumSchema<E>::values: one entry per value in declaration order,
// the stored name first (the one writers use), then any alias that reading also accepts.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace merovan {

/// Width of an integer field; decides its range and the word its messages use ("u8", "usize", ...).
enum class IntWidth : std::uint8_t { u8, u32, u64, usize, i64 };

/// What a key left out of a record gives.
enum class Presence : std::uint8_t {
    by_record,     // the record's rule: `required` when its keys are required, else `defaulted`
    defaulted,     // its missing-key value, in a table and at the end of an array alike
    required,      // nothing: "missing field", or the array form's length fault
    optional_key,  // left out of a table: its missing-key value; an array must still hold its element
};

template <class Record, class T>
struct Field {
    std::string_view key;
    T Record::*member;
    IntWidth width;               // integers only
    std::string_view alias = {};  // a second name reading accepts; a record holding both has the key twice
    Presence presence = Presence::by_record;

    /// The same field, also read under `other`.
    constexpr Field also_named(std::string_view other) const {
        Field f = *this;
        f.alias = other;
        return f;
    }
    /// The same field with its own rule for being left out.
    constexpr Field when_missing(Presence rule) const {
        Field f = *this;
        f.presence = rule;
        return f;
    }
};

template <class T>
constexpr IntWidth deduced_width() {
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return IntWidth::u8;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return IntWidth::u32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return IntWidth::i64;
    else
        return IntWidth::u64;
}

/// A field; an integer's width follows its type (std::uint64_t is u64; use usize_field for usize).
template <class Record, class T>
constexpr Field<Record, T> field(std::string_view key, T Record::*member) {
    return {key, member, deduced_width<T>()};
}

/// A std::size_t field, whose messages say "usize" (the same C++ type as std::uint64_t here).
template <class Record>
constexpr Field<Record, std::size_t> usize_field(std::string_view key, std::size_t Record::*member) {
    return {key, member, IntWidth::usize};
}

template <class Record>
struct RecordSchema;  // specialised for every record in config/config_schema.hpp

template <class E>
struct EnumSchema;  // specialised for every enumeration in config/config_schema.hpp

/// One enumerated value with its stored name and the other names reading accepts.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
    std::string_view alias = {};  // at most one alias per value in this configuration
};

template <class T>
concept ConfigRecord = requires {
    RecordSchema<T>::type_name;
    RecordSchema<T>::fields;
};

template <class T>
concept ConfigEnum = std::is_enum_v<T> && requires {
    EnumSchema<T>::values;
};

/// Number of keys of a record.
template <ConfigRecord R>
inline constexpr std::size_t field_count = std::tuple_size_v<std::remove_cvref_t<decltype(RecordSchema<R>::fields)>>;

/// Calls fn(index, field) for every field of R in declaration order.
template <ConfigRecord R, class Fn>
constexpr void for_each_field(Fn&& fn) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (fn(std::integral_constant<std::size_t, I>{}, std::get<I>(RecordSchema<R>::fields)), ...);
    }
    (std::make_index_sequence<field_count<R>>{});
}

/// The value every key of R takes when a table leaves it out.
template <ConfigRecord R>
R missing_key_values() {
    if constexpr (requires { RecordSchema<R>::missing_key_values(); })
        return RecordSchema<R>::missing_key_values();
    else
        return R{};
}

/// True for records whose every key must be given.
template <ConfigRecord R>
constexpr bool keys_required() {
    if constexpr (requires { RecordSchema<R>::keys_required; })
        return RecordSchema<R>::keys_required;
    else
        return false;
}

/// What leaving out field `f` of R gives (`by_record` resolved).
template <ConfigRecord R, class F>
constexpr Presence presence_of(const F& f) {
    if (f.presence != Presence::by_record) return f.presence;
    return keys_required<R>() ? Presence::required : Presence::defaulted;
}

/// The stored name of an enumerated value.
template <ConfigEnum E>
constexpr std::string_view enum_name(E value) {
    for (const auto& entry : EnumSchema<E>::values)
        if (entry.value == value) return entry.name;
    return {};
}

}  // namespace merovan
