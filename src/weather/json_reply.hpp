#pragma once
// Reading a service's reply body as a JSON value, with a readable error text.
// Internal to the weather library: its readers decode the value into their own records.

#include <nlohmann/json.hpp>

#include <expected>
#include <string>
#include <string_view>

namespace merovan::detail {

/// The JSON value of a whole reply body (UTF-8), or the reader's error text, for example
/// "parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '<'".
std::expected<nlohmann::json, std::string> parse_json_reply(std::string_view body);

/// How a JSON value is named in an error text: "null", "boolean `true`", "integer `5`",
/// "floating point `1.5`", "string \"x\"", "sequence", "map".
std::string describe_json_value(const nlohmann::json& value);

}  // namespace merovan::detail
