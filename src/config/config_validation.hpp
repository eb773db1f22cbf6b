#pragma once
// The board's rules for a configuration. Reading only checks kinds; ranges and forms are checked here.

#include "config/app_config.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace merovan {

/// Every problem of the configuration as one English message, in a fixed order (location, time zone,
/// zmanim, tefillah and class times, rules, scrolling, then the switched-on sections: weather, overrides,
/// datasets, alerts, live stream, remote management, payments). Empty means valid. A section whose switch
/// is off is not checked. Texts are trimmed for the tests and quoted untrimmed in the messages.
std::vector<std::string> validate_config(const AppConfig& config);

/// The fields a problem can be pinned on where an editor shows them one by one.
enum class ConfigField : std::uint8_t { latitude, longitude, elevation, timezone };

/// One problem of validate_config, with the field it is about when it is about one of those.
struct ConfigIssue {
    std::string message;
    std::optional<ConfigField> field;

    bool operator==(const ConfigIssue&) const = default;
};

/// validate_config's problems in the same order, each with its field.
std::vector<ConfigIssue> find_config_issues(const AppConfig& config);

}  // namespace merovan
