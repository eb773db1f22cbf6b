#pragma once
// Reading a configuration text into AppConfig.
//
// Lenient about what is absent or unknown, strict about what is present: a key left out takes its
// missing-key value and a key that names no field is skipped (its numbers are still converted), but a
// value of the wrong kind, an integer out of its field's range or a name no enumeration value has fails
// the whole reading with one positioned message. A table's entries are read in ascending byte order of
// their keys, so of several faults the first in that order is reported. Every record below the root may
// also be given as an array of its values in key order, or as a date-time (all keys missing).

#include "config/app_config.hpp"
#include "toml/toml_document.hpp"
#include "toml/toml_read_error.hpp"

#include <expected>
#include <string_view>
#include <vector>

namespace merovan {

/// Reads a configuration text: TOML syntax, then the records. Neither migrates nor validates.
std::expected<AppConfig, TomlReadError> parse_app_config_toml(std::string_view text);

/// Reads the root value of a parsed document (always a table) into an AppConfig.
/// The error has no quoted line.
std::expected<AppConfig, TomlReadError> read_app_config_document(const toml::Value& root);

/// What a configuration text leaves to built-in values when `read`, the configuration read from it,
/// takes the place of `current`: the root keys (the sections, such as "location", and the settings
/// at the top, such as "timezone") that the text does not write and whose value in `read` differs
/// from `current`'s. In declaration order; empty for a text that is not a TOML document.
std::vector<std::string_view> root_keys_left_out(std::string_view text, const AppConfig& read,
                                                 const AppConfig& current);

}  // namespace merovan
