/*
 * Turns a configuration from the service into one the board can take over, in two steps.
 * decode_remote_config reads, migrates and validates the whole value; keep_remote_credentials then
 * decides whose remote section stands. The live section wins unless the service offers the move to
 * protocol 2 and its section passes the check.
 */
#include "remote/received_config.hpp"

#include "common/white_space.hpp"
#include "config/config_migration.hpp"
#include "config/config_validation.hpp"
#include "remote/config_json_reader.hpp"
#include "remote/remote_protocol.hpp"
#include "remote/service_values.hpp"

#include <nlohmann/json.hpp>

#include <utility>

namespace merovan {

std::expected<ReceivedConfig, std::string> decode_remote_config(nlohmann::json value, std::uint64_t revision) {
    auto config = read_app_config_json(std::move(value));
    if (!config) return std::unexpected("remote configuration is invalid: " + config.error());
    // Before validation, so that the rules judge the migrated configuration.
    migrate_config(*config);
    const std::vector<std::string> messages = validate_config(*config);
    if (!messages.empty()) {
        std::string text = "remote configuration rejected: ";
        // Two messages a and b become "remote configuration rejected: a; b".
        for (std::size_t i = 0; i < messages.size(); ++i) text += (i == 0 ? "" : "; ") + messages[i];
        return std::unexpected(std::move(text));
    }
    return ReceivedConfig{revision, std::move(*config)};
}

namespace {

// The service offers the switch: the rest of the rule for taking it is that every value of its section
// passes its check.
bool offers_device_sync(const RemoteManagementConfig& live, const RemoteManagementConfig& received) {
    // True only for the step from 1 to 2: with the live protocol already at 2 the live section
    // stays, whatever arrives.
    return live.protocol_version == 1 && received.protocol_version == 2 && received.enabled &&
           !is_blank(received.board_id) &&
           remote_base_address(live.service_url) == remote_base_address(received.service_url);
}

}  // namespace

std::optional<std::string> keep_remote_credentials(const RemoteManagementConfig& live,
                                                   RemoteManagementConfig& received, std::uint64_t revision) {
    std::optional<std::string> refused;
    if (offers_device_sync(live, received)) {
        refused = find_remote_section_fault(received);
        if (!refused) {
            // The section taken over starts at revision 0, not at the one it came with.
            received.applied_revision = 0;
            return std::nullopt;
        }
    }
    // The copy overwrites the whole section, so the revision has to be set after it. `refused` is
    // empty when no switch was offered and holds the fault when one was turned down.
    received = live;
    received.applied_revision = revision;
    return refused;
}

}  // namespace merovan
