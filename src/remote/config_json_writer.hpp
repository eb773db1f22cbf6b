#pragma once
// The configuration as a JSON value, for the remote service (the `bootstrap_config` of a device sync,
// the `config` of a pairing request). The keys are the configuration file's, every one of them always
// present: a record is an object, a list an array, an enumerated value its stored name, an unset
// optional text null. Integers are written as integers, negative ones included. A float is written as
// the double of its own value (a 32-bit 0.86 goes out as 0.8600000143051147); NaN and the infinities,
// which JSON has no number for, as null. The generic value keeps every object's members in byte order.

#include "config/app_config.hpp"

#include <nlohmann/json_fwd.hpp>

#include <expected>
#include <string>

namespace merovan {

/// The whole configuration as a JSON object of its 22 keys. Fails only for a text that is not UTF-8.
std::expected<nlohmann::json, std::string> write_app_config_json(const AppConfig& config);

}  // namespace merovan
