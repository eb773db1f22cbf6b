/*
 * Turns National Weather Service reply bodies into typed records, stopping at the first problem.
 * Each public decoder hands decode() a lambda that walks the parsed tree through the member
 * helpers. Those helpers carry a dotted path along with the value and throw DecodeError when a key
 * is missing or has the wrong type; decode() catches it and returns its text. The helpers must
 * therefore run inside decode(), or the exception would escape.
 */
#include "weather/nws_reply.hpp"

#include "weather/json_reply.hpp"

#include <limits>

namespace merovan {

namespace {

using nlohmann::json;

// Thrown inside this file only; every decode function turns it into its error value.
struct DecodeError {
    // The finished message, path included, since the catch in decode() knows nothing of where the
    // reader was.
    std::string text;
};

// The root has an empty path, so an error there gets no " at" suffix.
std::string at(const std::string& path) { return path.empty() ? std::string() : " at " + path; }

std::string join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Never returning is what lets callers use the value right after their type check.
[[noreturn]] void wrong_type(const json& value, std::string_view expected, const std::string& path) {
    throw DecodeError{"invalid type: " + detail::describe_json_value(value) + ", expected " + std::string(expected) +
                      at(path)};
}

// The record name serves only the error text: a list at the root gives "invalid type: sequence,
// expected struct NwsPoints".
const json& object_of(const json& value, std::string_view record, const std::string& path) {
    if (!value.is_object()) wrong_type(value, "struct " + std::string(record), path);
    return value;
}

// The reference points into the tree that decode() owns, so readers must copy what they keep. A
// key holding null counts as present and fails later, on its type.
const json& member(const json& object, std::string_view key, const std::string& path) {
    const auto it = object.find(key);
    if (it == object.end()) throw DecodeError{"missing field `" + std::string(key) + "`" + at(path)};
    return *it;
}

std::string text_member(const json& object, std::string_view key, const std::string& path) {
    const json& value = member(object, key, path);
    if (!value.is_string()) wrong_type(value, "a string", join(path, key));
    return value.get<std::string>();
}

std::int64_t integer_member(const json& object, std::string_view key, const std::string& path) {
    const json& value = member(object, key, path);
    // The parser stores non-negative integers as unsigned, so 38 takes this branch and -5 the one
    // below. The range check must precede the cast: 9223372036854775808 is one too large and would
    // otherwise turn negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw DecodeError{"invalid value: integer `" + value.dump() + "`, expected i64" + at(join(path, key))};
        }
        return static_cast<std::int64_t>(number);
    }
    // A number written with a fraction is refused even when whole, so 38.0 fails like 38.5.
    if (!value.is_number_integer()) wrong_type(value, "i64", join(path, key));
    return value.get<std::int64_t>();
}

// Applies `read` to each element in order; one bad element fails the whole reply, while an empty
// array gives an empty vector.
template <class Read>
auto list_member(const json& object, std::string_view key, const std::string& path, Read read) {
    const json& value = member(object, key, path);
    const std::string list_path = join(path, key);
    if (!value.is_array()) wrong_type(value, "a sequence", list_path);
    // The element type is whatever `read` returns; this call is never evaluated.
    std::vector<decltype(read(value, std::string()))> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The index joins the path, so the first period is "properties.periods[0]" and its fields
        // extend that.
        items.push_back(read(value[i], list_path + "[" + std::to_string(i) + "]"));
    }
    return items;
}

template <class Record, class Read>
std::expected<Record, std::string> decode(std::string_view body, Read read) {
    auto value = detail::parse_json_reply(body);
    if (!value) return std::unexpected(std::move(value.error()));
    try {
        return read(*value);
    } catch (const DecodeError& error) {
        // Anything other than a DecodeError thrown by `read` passes through to the caller.
        return std::unexpected(error.text);
    }
}

}  // namespace

std::expected<NwsPoints, std::string> decode_nws_points(std::string_view body) {
    return decode<NwsPoints>(body, [](const json& root) {
        const json& top = object_of(root, "NwsPoints", "");
        // The inner call proves the key exists before the outer one checks its type; a missing key
        // is reported at the root, a wrong type at "properties".
        const json& properties = object_of(member(top, "properties", ""), "NwsPointsProperties", "properties");
        return NwsPoints{{text_member(properties, "forecast", "properties"),
                          text_member(properties, "forecastHourly", "properties")}};
    });
}

std::expected<NwsForecast, std::string> decode_nws_forecast(std::string_view body) {
    return decode<NwsForecast>(body, [](const json& root) {
        const json& top = object_of(root, "NwsForecast", "");
        const json& properties = object_of(member(top, "properties", ""), "NwsForecastProperties", "properties");
        NwsForecast forecast;
        forecast.properties.update_time = text_member(properties, "updateTime", "properties");
        forecast.properties.periods =
            list_member(properties, "periods", "properties", [](const json& item, const std::string& path) {
                // Checked first because looking up a key needs an object; a bare number in the
                // list is reported with its index.
                const json& period = object_of(item, "NwsForecastPeriod", path);
                NwsForecastPeriod p;
                p.name = text_member(period, "name", path);
                p.short_forecast = text_member(period, "shortForecast", path);
                p.temperature = integer_member(period, "temperature", path);
                p.temperature_unit = text_member(period, "temperatureUnit", path);
                p.detailed_forecast = text_member(period, "detailedForecast", path);
                return p;
            });
        return forecast;
    });
}

std::expected<NwsHourlyForecast, std::string> decode_nws_hourly(std::string_view body) {
    return decode<NwsHourlyForecast>(body, [](const json& root) {
        const json& top = object_of(root, "NwsHourlyForecast", "");
        const json& properties = object_of(member(top, "properties", ""), "NwsHourlyProperties", "properties");
        NwsHourlyForecast hourly;
        hourly.properties.periods =
            list_member(properties, "periods", "properties", [](const json& item, const std::string& path) {
                // Asks for fewer keys than the period forecast does, so an hourly entry without a
                // name or detailed text still decodes.
                const json& period = object_of(item, "NwsHourlyPeriod", path);
                NwsHourlyPeriod p;
                p.temperature = integer_member(period, "temperature", path);
                p.temperature_unit = text_member(period, "temperatureUnit", path);
                p.short_forecast = text_member(period, "shortForecast", path);
                return p;
            });
        return hourly;
    });
}

}  // namespace merovan
