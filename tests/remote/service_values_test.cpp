#include "remote/remote_credential.hpp"

#include "remote/credential_rotation.hpp"
#include "remote/received_config.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

// Every credential from the service passes one set of checks: a rotated one, and the one a
// received configuration brings when it switches the board from protocol 1 to 2, are refused
// exactly when find_credential_fault finds a fault (a pairing answer: pairing_test).
TEST(RemoteCredential, one_set_of_checks_for_every_credential_from_the_service) {
    struct Case {
        std::string name;
        std::string token;
        std::optional<CredentialFault> fault;
    };
    const Case cases[] = {
        {"40 bytes", std::string(40, 'k'), std::nullopt},
        {"4096 bytes", std::string(4096, 'k'), std::nullopt},
        {"from ! to ~", "!" + std::string(38, 'k') + "~", std::nullopt},
        {"empty", "", CredentialFault::too_short},
        {"39 bytes", std::string(39, 'k'), CredentialFault::too_short},
        {"4097 bytes", std::string(4097, 'k'), CredentialFault::too_long},
        {"1 MiB", std::string(1024 * 1024, 'k'), CredentialFault::too_long},
        {"a CR LF", std::string(20, 'k') + "\r\n" + std::string(20, 'k'), CredentialFault::unprintable},
        {"a blank", std::string(20, 'k') + " " + std::string(20, 'k'), CredentialFault::unprintable},
        {"a tab", std::string(40, 'k') + "\t", CredentialFault::unprintable},
        {"a NUL", std::string(20, 'k') + std::string(1, '\0') + std::string(20, 'k'), CredentialFault::unprintable},
        {"DEL", std::string(40, 'k') + "\x7F", CredentialFault::unprintable},
        {"a byte beyond ASCII", std::string(40, 'k') + "\xC3\xA9", CredentialFault::unprintable},
    };
    RemoteManagementConfig live;
    live.service_url = "https://svc.example";
    live.protocol_version = 1;
    live.board_token = "old";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_credential_fault(c.token), c.fault);
        EXPECT_EQ(check_rotated_credential(c.token).has_value(), !c.fault);

        RemoteManagementConfig received = live;
        received.enabled = true;
        received.protocol_version = 2;
        received.board_id = "board-9";
        received.board_token = c.token;
        keep_remote_credentials(live, received, 5);
        EXPECT_EQ(received.board_token == c.token, !c.fault);
    }
}

}  // namespace
}  // namespace merovan
