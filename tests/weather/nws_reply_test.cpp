/*
 * Feeds literal JSON to the decoders for the points, forecast and hourly replies and compares the
 * decoded fields or the exact error. A decoder returns a value or a text that names the problem
 * and, for a fault inside the properties, the path to it. The fetch tests expect some of the same
 * texts inside their longer messages, so a change of wording touches both.
 */
#include "weather/nws_reply.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

TEST(NwsReply, points_give_both_addresses_and_ignore_other_keys) {
    // Keys the decoder has no use for, such as gridId and radarStation, must not make it fail.
    const auto points = decode_nws_points(
        R"({"type": "Feature", "properties": {"gridId": "OKX", "forecast": "https://a.example/f",
            "forecastHourly": "https://a.example/h", "radarStation": "KOKX"}})");
    ASSERT_TRUE(points) << points.error();
    EXPECT_EQ(points->properties.forecast, "https://a.example/f");
    EXPECT_EQ(points->properties.forecast_hourly, "https://a.example/h");
}

TEST(NwsReply, forecast_periods_in_order) {
    const auto forecast = decode_nws_forecast(R"({"properties": {"updateTime": "2026-02-03T20:04:00+00:00", "periods": [
        {"number": 1, "name": "Today", "shortForecast": "Sunny", "temperature": -4, "temperatureUnit": "F", "detailedForecast": "Cold."},
        {"number": 2, "name": "Tonight", "shortForecast": "Clear", "temperature": 9223372036854775807, "temperatureUnit": "C", "detailedForecast": ""}]}})");
    ASSERT_TRUE(forecast) << forecast.error();
    EXPECT_EQ(forecast->properties.update_time, "2026-02-03T20:04:00+00:00");
    ASSERT_EQ(forecast->properties.periods.size(), 2u);
    EXPECT_EQ(forecast->properties.periods[0].temperature, -4);
    // This is the largest signed 64-bit value. A detour through double would round it up to
    // 9223372036854775808, so the check shows that integers are read exactly.
    EXPECT_EQ(forecast->properties.periods[1].temperature, 9223372036854775807);
    EXPECT_EQ(forecast->properties.periods[1].temperature_unit, "C");
}

TEST(NwsReply, replies_that_do_not_decode_name_the_problem) {
    struct Case {
        std::string name;
        std::string body;
        std::string error;
    };
    // Holds the other fields of a period, so that in the rows using it the temperature is the only
    // thing at fault.
    const std::string period_rest = R"("shortForecast": "Sunny", "temperatureUnit": "F", "detailedForecast": "")";
    // A null counts as a wrong type, not as a missing field, and an integer one past the 64-bit
    // limit as a wrong value, not a wrong type. In the last row the value closes at column 31 and
    // a blank follows, so the stray x is reported at column 33.
    const Case cases[] = {
        {"missing properties", R"({"type": "Feature"})", "missing field `properties`"},
        {"properties not an object", R"({"properties": []})",
         "invalid type: sequence, expected struct NwsHourlyProperties at properties"},
        {"top level not an object", R"([1, 2])", "invalid type: sequence, expected struct NwsHourlyForecast"},
        {"missing periods", R"({"properties": {}})", "missing field `periods` at properties"},
        {"periods not a list", R"({"properties": {"periods": {"a": 1}}})",
         "invalid type: map, expected a sequence at properties.periods"},
        {"missing temperature", R"({"properties": {"periods": [{)" + period_rest + "}]}}",
         "missing field `temperature` at properties.periods[0]"},
        {"temperature as a float", R"({"properties": {"periods": [{"temperature": 38.5, )" + period_rest + "}]}}",
         "invalid type: floating point `38.5`, expected i64 at properties.periods[0].temperature"},
        {"temperature as text", R"({"properties": {"periods": [{"temperature": "38", )" + period_rest + "}]}}",
         "invalid type: string \"38\", expected i64 at properties.periods[0].temperature"},
        {"temperature past 64 bits",
         R"({"properties": {"periods": [{"temperature": 9223372036854775808, )" + period_rest + "}]}}",
         "invalid value: integer `9223372036854775808`, expected i64 at properties.periods[0].temperature"},
        {"short forecast null",
         R"({"properties": {"periods": [{"temperature": 1, "shortForecast": null, "temperatureUnit": "F"}]}})",
         "invalid type: null, expected a string at properties.periods[0].shortForecast"},
        {"period not an object", R"({"properties": {"periods": [true]}})",
         "invalid type: boolean `true`, expected struct NwsHourlyPeriod at properties.periods[0]"},
        {"empty body", "",
         "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', "
         "'{', or a literal"},
        {"not JSON", "<html>Service Unavailable</html>",
         "parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '<'"},
        {"text after the value", R"({"properties": {"periods": []}} x)",
         "parse error at line 1, column 33: syntax error while parsing value - invalid literal; last read: "
         "'\"periods\": []}} x'; expected end of input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each body goes through the hourly decoder, even those that are not JSON, which is why
        // the expected texts name the hourly structs.
        const auto hourly = decode_nws_hourly(c.body);
        ASSERT_FALSE(hourly);
        EXPECT_EQ(hourly.error(), c.error);
    }
}

TEST(NwsReply, points_without_hourly_address_fail) {
    const auto points = decode_nws_points(R"({"properties": {"forecast": "https://a.example/f"}})");
    ASSERT_FALSE(points);
    // The error uses the key as spelled in the JSON, forecastHourly, not the member name
    // forecast_hourly.
    EXPECT_EQ(points.error(), "missing field `forecastHourly` at properties");
}

}  // namespace
}  // namespace merovan
