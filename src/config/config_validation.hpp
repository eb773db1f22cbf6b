#pragma once
// The board's rules for a configuration. Reading only checks kinds; ranges and forms are checked here.

#include "config/app_config.hpp"

#include <string>
#include <vector>

namespace merovan {

/// Every problem of the configuration as one English message, in a fixed order (location, time zone,
/// zmanim, tefillah and class times, rules, scrolling, then the switched-on sections: weather, overrides,
/// datasets, alerts, live stream, remote management, payments). Empty means valid. A section whose switch
/// is off is not checked. Texts are trimmed for the tests and quoted untrimmed in the messages.
std::vector<std::string> validate_config(const AppConfig& config);

}  // namespace merovan
