// The weather service's replies and the ZIP-code reply, and the weather text made from them.
// Checks: a reply that decodes is written back as JSON and decodes to the same record; the weather
// text and the place label are UTF-8.

#include "common/utf8.hpp"
#include "fuzz_check.hpp"
#include "weather/nws_reply.hpp"
#include "weather/weather_text.hpp"
#include "weather/zip_lookup.hpp"

#include <nlohmann/json.hpp>

namespace merovan {
namespace {

using nlohmann::json;

// The keys have to match what decode_nws_forecast reads, since check_forecast feeds this object
// back to it. A new field in the record needs an entry here and a comparison in same(), or the
// round trip does not cover it.
json period_json(const NwsForecastPeriod& p) {
    return {{"name", p.name},
            {"shortForecast", p.short_forecast},
            {"temperature", p.temperature},
            {"temperatureUnit", p.temperature_unit},
            {"detailedForecast", p.detailed_forecast}};
}

bool same(const NwsForecastPeriod& a, const NwsForecastPeriod& b) {
    return a.name == b.name && a.short_forecast == b.short_forecast && a.temperature == b.temperature &&
           a.temperature_unit == b.temperature_unit && a.detailed_forecast == b.detailed_forecast;
}

bool same(const NwsHourlyPeriod& a, const NwsHourlyPeriod& b) {
    return a.temperature == b.temperature && a.temperature_unit == b.temperature_unit &&
           a.short_forecast == b.short_forecast;
}

void check_forecast(const NwsForecast& forecast) {
    // Starts as an array because a default json value is null; a forecast without periods is then
    // still written as [].
    json periods = json::array();
    for (const auto& p : forecast.properties.periods) periods.push_back(period_json(p));
    const json reply = {{"properties", {{"updateTime", forecast.properties.update_time}, {"periods", periods}}}};
    // dump() throws on a string that is not UTF-8, so a decoder that let such bytes into the
    // record is caught here, before any comparison.
    const auto back = decode_nws_forecast(reply.dump());
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->properties.update_time == forecast.properties.update_time);
    // Compared before the loop, which reads both lists with the same index.
    FUZZ_CHECK(back->properties.periods.size() == forecast.properties.periods.size());
    for (std::size_t i = 0; i < periods.size(); ++i)
        FUZZ_CHECK(same(back->properties.periods[i], forecast.properties.periods[i]));
}

void check_hourly(const NwsHourlyForecast& hourly) {
    json periods = json::array();
    // Each of the three pairs begins with a string, so the json library builds one object per
    // period and not an array of arrays.
    for (const auto& p : hourly.properties.periods)
        periods.push_back({{"temperature", p.temperature},
                           {"temperatureUnit", p.temperature_unit},
                           {"shortForecast", p.short_forecast}});
    const auto back = decode_nws_hourly(json{{"properties", {{"periods", periods}}}}.dump());
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->properties.periods.size() == hourly.properties.periods.size());
    for (std::size_t i = 0; i < periods.size(); ++i)
        FUZZ_CHECK(same(back->properties.periods[i], hourly.properties.periods[i]));
}

}  // namespace
}  // namespace merovan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    // The decoders below all get the same bytes, so one corpus serves the four kinds of reply.
    const std::string_view body = fuzz::input_text(data, size);

    if (const auto points = decode_nws_points(body)) {
        const json reply = {
            {"properties",
             {{"forecast", points->properties.forecast}, {"forecastHourly", points->properties.forecast_hourly}}}};
        const auto back = decode_nws_points(reply.dump());
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(back->properties.forecast == points->properties.forecast);
        FUZZ_CHECK(back->properties.forecast_hourly == points->properties.forecast_hourly);
    }
    const auto forecast = decode_nws_forecast(body);
    if (forecast) check_forecast(*forecast);
    const auto hourly = decode_nws_hourly(body);
    if (hourly) check_hourly(*hourly);
    // The weather text needs both records, so it is made only when one document passes both
    // decoders.
    if (forecast && hourly) {
        // The first byte picks 0 to 47 periods: '{' is 123, and 123 % 48 gives 27. The size test
        // keeps the byte from being read when the input is empty.
        const std::size_t periods = size > 0 ? data[0] % 48 : 7;
        FUZZ_CHECK(is_valid_utf8(compute_weather_text(*forecast, *hourly, nullptr, periods)));
    }

    // The ZIP code is fixed; only the reply varies.
    if (const auto place = read_zip_reply("11201", body)) FUZZ_CHECK(is_valid_utf8(place->place_label));
    return 0;
}
