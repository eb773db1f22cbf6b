#pragma once
// A configuration received from the remote service as a JSON value, read into AppConfig by the rules
// of the configuration file (config/record_reader.hpp) with JSON's own differences:
//   - an object's members are met in ascending byte order of their names (the generic value keeps
//     them so, each name once); a name that differs in letter case is an unknown key;
//   - a member whose name is no key is skipped without looking at its value;
//   - a record given as an array refuses elements beyond its last key ("invalid length N, expected
//     fewer elements in array"), after reading every element up to there;
//   - numbers: an integer field takes only a JSON integer (30.0 is a floating-point number); a float
//     field takes any number;
//   - null: only an optional text takes it (as unset);
//   - an enumerated value is its name (aliases included), or an object of exactly one member whose
//     name is the value's and whose value is null.
// Every key left out takes the value the configuration file gives it (onboarding_completed true, a
// payment account's keys their own record defaults). Nothing is checked across keys or ranges here.
// Errors are the reader's one text, naming no key path and no position.

#include "config/app_config.hpp"

#include <nlohmann/json_fwd.hpp>

#include <expected>
#include <string>

namespace merovan {

/// Reads a whole configuration (an object or an array) from a JSON value, which it consumes.
std::expected<AppConfig, std::string> read_app_config_json(nlohmann::json value);

}  // namespace merovan
