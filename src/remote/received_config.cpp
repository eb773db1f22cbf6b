#include "remote/received_config.hpp"

#include "common/white_space.hpp"
#include "config/config_migration.hpp"
#include "config/config_validation.hpp"
#include "remote/config_json_reader.hpp"
#include "remote/remote_credential.hpp"
#include "remote/remote_protocol.hpp"

#include <nlohmann/json.hpp>

#include <utility>

namespace merovan {

std::expected<ReceivedConfig, std::string> decode_remote_config(nlohmann::json value, std::uint64_t revision) {
    auto config = read_app_config_json(std::move(value));
    if (!config) return std::unexpected("remote configuration is invalid: " + config.error());
    migrate_config(*config);
    const std::vector<std::string> messages = validate_config(*config);
    if (!messages.empty()) {
        std::string text = "remote configuration rejected: ";
        for (std::size_t i = 0; i < messages.size(); ++i) text += (i == 0 ? "" : "; ") + messages[i];
        return std::unexpected(std::move(text));
    }
    return ReceivedConfig{revision, std::move(*config)};
}

namespace {

bool switches_to_device_sync(const RemoteManagementConfig& live, const RemoteManagementConfig& received) {
    return live.protocol_version == 1 && received.protocol_version == 2 && received.enabled &&
           !find_credential_fault(received.board_token) && !is_blank(received.board_id) &&
           remote_base_address(live.service_url) == remote_base_address(received.service_url);
}

}  // namespace

void keep_remote_credentials(const RemoteManagementConfig& live, RemoteManagementConfig& received,
                             std::uint64_t revision) {
    if (switches_to_device_sync(live, received)) {
        received.applied_revision = 0;
        return;
    }
    received = live;
    received.applied_revision = revision;
}

}  // namespace merovan
