#pragma once
// The configuration file must be one the board can write (the Owner Center and the remote service
// save into it). Two chosen files are not: the shipped template "config.standard.toml" and a
// read-only "/etc/merovan/config.toml". Each is copied once to a writable place, which is then used:
//
//   chosen file                    target                         when the target exists
//   config.standard.toml           per-user file, else            used as it is
//                                  ./config.toml
//   read-only system file          per-user file                  used when writable
//
// Folders created on the way get mode 0700 and the copy 0600 (the file will hold a credential).
// Every failure is logged (target "merovan") and leaves the chosen file in use.

#include "main/start_environment.hpp"

#include <filesystem>

namespace merovan {

/// The file to use in place of `chosen`: a writable copy when one is needed and can be made,
/// otherwise `chosen`. Does nothing when MEROVAN_CONFIG is set.
std::filesystem::path make_config_writable(const StartEnvironment& env, const std::filesystem::path& chosen);

}  // namespace merovan
