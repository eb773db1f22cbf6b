#pragma once
// A configuration the service sends: decoded before anything of it is used, and stripped of the
// service's view of the board's own connection before it is saved.
//
// decode_remote_config, the first failure deciding:
//   read    the JSON value as an AppConfig (object or array, at any depth)   "remote configuration is invalid: " + why
//   migrate as a file of an earlier release would be
//   check   every rule of the configuration, its own remote section too     "remote configuration rejected: " +
//                                                                            the messages joined with "; "
//
// keep_remote_credentials: the received remote section is replaced by the board's live one (with
// the received revision as applied), except in the one switch from protocol 1 to protocol 2 that a
// service may make: live protocol exactly 1, received exactly 2, enabled, a board id that is not
// blank, the same base address, and a credential, board id, display name and service address that
// pass the checks of every value of the board's connection from the service (service_values.hpp).
// The received section then stays whole, with applied revision 0, so the first device sync asks for
// everything. A switch offered with a value that fails its check is refused: the live section stays,
// and the caller is told why (to log it).

#include "config/app_config.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

namespace merovan {

/// A received configuration that passed decode_remote_config, and its revision.
struct ReceivedConfig {
    std::uint64_t revision = 0;
    AppConfig config;
};

/// Reads, migrates and validates a configuration received as a JSON value (which it consumes).
std::expected<ReceivedConfig, std::string> decode_remote_config(nlohmann::json value, std::uint64_t revision);

/// Puts the board's own connection settings into a received configuration's remote section. Returns
/// why a switch to protocol 2 the service offered was refused ("board id (longer than 128 bytes)"),
/// nothing when none was offered or it was taken.
std::optional<std::string> keep_remote_credentials(const RemoteManagementConfig& live,
                                                   RemoteManagementConfig& received, std::uint64_t revision);

}  // namespace merovan
