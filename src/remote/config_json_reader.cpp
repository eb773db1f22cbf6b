/*
 * Fills an AppConfig from a JSON value by lending the shared RecordReader a view of that value.
 * The reader asks JsonValueForm for the kind of a value, then takes the scalar or walks the
 * members or elements through a small cursor. Faults come back as return values, and
 * read_app_config_json passes on the message alone. The value is used up on the way, since its
 * texts are moved out.
 */
#include "remote/config_json_reader.hpp"

#include "config/config_schema.hpp"
#include "config/record_reader.hpp"
#include "json/json_number.hpp"

#include <nlohmann/json.hpp>

namespace merovan {
namespace {

// A generic JSON value as the shared record reader sees it. Texts are moved out into the records.
struct JsonValueForm {
    using Value = nlohmann::json;

    // Signed and unsigned numbers are one kind here; integer() tells them apart. What is left for
    // the default, such as null or binary data, counts as null.
    static ReadKind kind(Value& v) {
        switch (v.type()) {
            case nlohmann::json::value_t::boolean: return ReadKind::boolean;
            case nlohmann::json::value_t::number_integer:
            case nlohmann::json::value_t::number_unsigned: return ReadKind::integer;
            case nlohmann::json::value_t::number_float: return ReadKind::floating;
            case nlohmann::json::value_t::string: return ReadKind::string;
            case nlohmann::json::value_t::array: return ReadKind::array;
            case nlohmann::json::value_t::object: return ReadKind::table;
            default: return ReadKind::null;
        }
    }
    static bool boolean(Value& v) { return v.get<bool>(); }
    // Leaves the JSON string moved from, so a text can be taken only once.
    static std::string text(Value& v) { return std::move(v.get_ref<std::string&>()); }
    static JsonInteger integer(Value& v) {
        // Asked first, because a number above the signed 64-bit maximum would not survive the
        // signed read below.
        if (v.is_number_unsigned()) return {false, v.get<std::uint64_t>()};
        const auto n = v.get<std::int64_t>();
        // Sign and magnitude. For -5 the cast gives 2^64 - 5, and 0 minus that wraps to 5.
        // Negating in unsigned arithmetic also handles the smallest value, -2^63, which has no
        // positive signed counterpart.
        return n < 0 ? JsonInteger{true, 0 - static_cast<std::uint64_t>(n)}
                     : JsonInteger{false, static_cast<std::uint64_t>(n)};
    }
    static double floating(Value& v) { return v.get<double>(); }
    static std::optional<ByteSpan> span(Value&) { return std::nullopt; }
    static MaybeReadFault check_number(Value&) { return std::nullopt; }
    static MaybeReadFault skip(Value&) { return std::nullopt; }  // an unknown key's value is never looked at

    struct Members {
        nlohmann::json::object_t& object;
        nlohmann::json::object_t::iterator at;
        bool started = false;

        std::expected<bool, ReadFault> advance() {
            // The first call stays on the first member and later ones step, so advance() must
            // return true before key() or value() is used.
            if (started) ++at;
            started = true;
            return at != object.end();
        }
        std::string_view key() const { return at->first; }
        Value& value() const { return at->second; }
    };
    static Members entries(Value& v) {
        auto& object = v.get_ref<nlohmann::json::object_t&>();
        return Members{object, object.begin()};
    }

    struct Elements {
        nlohmann::json::array_t& array;
        std::size_t next = 0;

        // `next` is already one past the current element, hence the - 1 in value(). The call that
        // finds the end still counts up: after three elements `next` is 4.
        std::expected<bool, ReadFault> advance() { return next++ < array.size(); }
        Value& value() const { return array[next - 1]; }
        // Elements not yet taken: 3 of 5 after two advances. The min keeps the count at 0 when
        // `next` has run past the size, where the subtraction would wrap.
        std::expected<std::size_t, ReadFault> skip_rest() { return array.size() - std::min(next, array.size()); }
    };
    static Elements elements(Value& v) { return Elements{v.get_ref<nlohmann::json::array_t&>()}; }
    static constexpr SurplusElements surplus_elements = SurplusElements::refused;

    // An object of one member: the name, then null ("unit": the empty value).
    template <class Match>
    static MaybeReadFault read_enum_entry(Value& v, Match&& match) {
        if (!v.is_object()) return RecordReader<JsonValueForm>::invalid_type(v, "string or map");
        if (v.size() != 1) return ReadFault{"invalid value: map, expected map with a single key", std::nullopt};
        // The name is matched before its value is looked at, so an unknown name is the fault
        // reported even if the value is not null either.
        auto& [name, inner] = *v.get_ref<nlohmann::json::object_t&>().begin();
        if (auto fault = match(name)) return fault;
        if (!inner.is_null()) return RecordReader<JsonValueForm>::invalid_type(inner, "unit");
        return std::nullopt;
    }
};

}  // namespace

std::expected<AppConfig, std::string> read_app_config_json(nlohmann::json value) {
    AppConfig config;
    if (auto fault = RecordReader<JsonValueForm>::read_record(value, config))
        return std::unexpected(std::move(fault->message));
    return config;
}

}  // namespace merovan
