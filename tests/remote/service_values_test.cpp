/*
 * Checks how values arriving from the remote service are accepted or refused, from single strings
 * up to a whole configuration section. The first test sends each token through three entry points
 * and demands the same verdict from them. The second drives the general check with a rule object
 * for each kind of value and turns the fault it returns into words. The last spoils a section step
 * by step, so that the name it reports reveals the order in which the values are checked.
 */
#include "remote/service_values.hpp"

#include "remote/credential_rotation.hpp"
#include "remote/received_config.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

// Every credential from the service passes one set of checks: a rotated one, and the one a
// received configuration brings when it switches the board from protocol 1 to 2, are refused
// exactly when find_credential_fault finds a fault (a pairing answer: pairing_test).
TEST(ServiceValues, one_set_of_checks_for_every_credential_from_the_service) {
    struct Case {
        std::string name;
        std::string token;
        std::optional<ValueFault> fault;
    };
    // Each bad token breaks a single rule, so the expected fault does not depend on the order of
    // the checks: 20 letters, CR LF and 20 more make 42 bytes, well within 40 to 4096. The NUL is
    // built with a count because a plain literal would end at it and add nothing.
    const Case cases[] = {
        {"40 bytes", std::string(40, 'k'), std::nullopt},
        {"4096 bytes", std::string(4096, 'k'), std::nullopt},
        {"from ! to ~", "!" + std::string(38, 'k') + "~", std::nullopt},
        {"empty", "", ValueFault::too_short},
        {"39 bytes", std::string(39, 'k'), ValueFault::too_short},
        {"4097 bytes", std::string(4097, 'k'), ValueFault::too_long},
        {"1 MiB", std::string(1024 * 1024, 'k'), ValueFault::too_long},
        {"a CR LF", std::string(20, 'k') + "\r\n" + std::string(20, 'k'), ValueFault::unprintable},
        {"a blank", std::string(20, 'k') + " " + std::string(20, 'k'), ValueFault::unprintable},
        {"a tab", std::string(40, 'k') + "\t", ValueFault::unprintable},
        {"a NUL", std::string(20, 'k') + std::string(1, '\0') + std::string(20, 'k'), ValueFault::unprintable},
        {"DEL", std::string(40, 'k') + "\x7F", ValueFault::unprintable},
        {"a byte beyond ASCII", std::string(40, 'k') + "\xC3\xA9", ValueFault::unprintable},
    };
    // The live token has 3 bytes and equals no token in the table, so finding it in the received
    // section cannot pass for an accepted credential.
    RemoteManagementConfig live;
    live.service_url = "https://svc.example";
    live.protocol_version = 1;
    live.board_token = "old";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_credential_fault(c.token), c.fault);
        EXPECT_EQ(check_rotated_credential(c.token).has_value(), !c.fault);

        // Copied afresh for each case, since the call below changes the section in place and must
        // not start from an earlier round's result.
        RemoteManagementConfig received = live;
        received.enabled = true;
        received.protocol_version = 2;
        received.board_id = "board-9";
        received.board_token = c.token;
        keep_remote_credentials(live, received, 5);
        EXPECT_EQ(received.board_token == c.token, !c.fault);
    }
}

// The other values of the board's connection, at and past their bounds, and the fault in words.
TEST(ServiceValues, every_value_from_the_service_is_bounded) {
    struct Case {
        const ServiceValueRule& rule;
        std::string value;
        std::optional<std::string> fault;  // in words
    };
    // The same bytes can pass one rule and fail another: a blank is fine in a pairing code but not
    // in a board id, Hebrew is fine in a display name but not in an expiry time, and an empty
    // value is allowed only for the display name. The long address has 19 + 2048 = 2067 bytes.
    const Case cases[] = {
        {board_id_rule, "b", std::nullopt},
        {board_id_rule, std::string(128, 'b'), std::nullopt},
        {board_id_rule, "", "empty"},
        {board_id_rule, std::string(129, 'b'), "longer than 128 bytes"},
        {board_id_rule, std::string(1024 * 1024, 'b'), "longer than 128 bytes"},
        {board_id_rule, "board\r\n9", "white space or a byte outside printable ASCII"},
        {board_id_rule, "board 9", "white space or a byte outside printable ASCII"},
        {pairing_code_rule, "482 113", std::nullopt},
        {pairing_code_rule, std::string(64, '7'), std::nullopt},
        {pairing_code_rule, std::string(65, '7'), "longer than 64 bytes"},
        {pairing_code_rule, "48\n2", "a control character or a byte outside printable ASCII"},
        {expiry_time_rule, "2026-12-18T12:10:00Z", std::nullopt},
        {expiry_time_rule, "", "empty"},
        {expiry_time_rule, "12:10 \xD7\x91", "a control character or a byte outside printable ASCII"},
        {display_name_rule, "", std::nullopt},
        {display_name_rule, "\xD7\x91\xD7\x99\xD7\xAA \xD7\x9B\xD7\xA0\xD7\xA1\xD7\xAA", std::nullopt},
        {display_name_rule, std::string(257, 'n'), "longer than 256 bytes"},
        {display_name_rule, "Lobby\x7F", "a control character or a byte that is not UTF-8"},
        {display_name_rule, "Caf\xE9", "a control character or a byte that is not UTF-8"},
        {service_address_rule, "https://svc.example", std::nullopt},
        {service_address_rule, "https://svc.example" + std::string(2048, '/'), "longer than 2048 bytes"},
        {credential_rule, "", "shorter than 40 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule.name) + ": " + c.value.substr(0, 40));
        const std::optional<ValueFault> fault = find_value_fault(c.rule, c.value);
        // Fatal on a mismatch, because the text comparison below dereferences the expected fault.
        ASSERT_EQ(fault.has_value(), c.fault.has_value());
        if (fault) {
            EXPECT_EQ(value_fault_text(c.rule, *fault), *c.fault);
        }
    }
}

// A section the board would keep whole names its first value that fails, never the value itself.
TEST(ServiceValues, a_remote_section_names_its_first_unusable_value) {
    RemoteManagementConfig section;
    section.board_token = std::string(40, 'k');
    section.board_id = "board-9";
    EXPECT_EQ(find_remote_section_fault(section), std::nullopt);
    section.display_name = "Lobby\r\n";
    // Two values are now bad, and the id is the one named, so it is checked before the display
    // name.
    section.board_id = std::string(200, 'b');
    EXPECT_EQ(find_remote_section_fault(section), "board id (longer than 128 bytes)");
    // With all three bad the credential comes first. Its 16 bytes must not appear in the message.
    section.board_token = "secret-but-short";
    EXPECT_EQ(find_remote_section_fault(section), "credential (shorter than 40 bytes)");
}

}  // namespace
}  // namespace merovan
