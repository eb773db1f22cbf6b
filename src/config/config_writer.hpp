#pragma once
// The configuration's TOML text, written anew from the record tree (comments, unknown keys and the
// layout of a hand-edited file are not carried over). Reading the text back gives the same configuration.
//
// Layout: keys in declaration order; a table's plain keys before its sub-tables; every record as a
// table headed by its dotted path ("[payments.zelle]"), a non-empty list of records as an array of
// tables ("[[services.rules]]"), an empty one as "rules = []"; a table with nothing but sub-tables gets
// no header ("[classes]" is left out while it has items); tables separated by one blank line; an
// absent optional text written not at all, an empty one as "".

#include "config/app_config.hpp"

#include <expected>
#include <string>

namespace merovan {

/// The configuration file's text: arrays of two or more values one value per line.
/// Fails only for a text that is not valid UTF-8.
std::expected<std::string, std::string> config_to_toml(const AppConfig& config);

/// The same document with every array on one line (the Owner Center's snapshot and clipboard form).
std::expected<std::string, std::string> config_to_compact_toml(const AppConfig& config);

}  // namespace merovan
