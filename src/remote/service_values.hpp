#pragma once
// The checks every value of the board's own connection that the service hands over passes before
// the board keeps it: the answer to a pairing request, a rotated credential, and the remote section
// of a received configuration in the one switch from protocol 1 to 2 it may make. These values are
// saved into config.toml and then sent or shown for good: a credential that a header line cannot
// carry, or an id of a megabyte that makes every sync body larger than the service takes, would
// lock the board out of remote management until someone edits its file by hand.
//
//   value            bytes       may hold                                        refused with
//   ---------------  ----------  ----------------------------------------------  -----------------
//   credential       40..4096    printable ASCII without blanks (0x21..0x7E):    too_short,
//                                one "Authorization: Bearer" header line          too_long,
//   board id         1..128      printable ASCII without blanks                  unprintable
//   pairing code     1..64       printable ASCII, blanks included (0x20..0x7E)
//   expiry time      1..64       printable ASCII, blanks included
//   display name     0..256      UTF-8 text without control characters
//   service address  1..2048     UTF-8 text without control characters
//
// The fault in words, as messages give it: "shorter than N bytes" ("empty" where one byte is
// enough), "longer than N bytes", and for
// a byte that is not allowed "white space or a byte outside printable ASCII", "a control character
// or a byte outside printable ASCII" or "a control character or a byte that is not UTF-8".

#include "config/app_config.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// Which bytes a value may hold.
enum class ValueBytes {
    ascii_word,  // 0x21..0x7E
    ascii_line,  // 0x20..0x7E
    text_line,   // well-formed UTF-8 without C0, DEL or C1 controls
};

/// The bounds of one kind of value from the service.
struct ServiceValueRule {
    std::string_view name;  // as messages name it: "board id"
    std::size_t min_bytes;
    std::size_t max_bytes;
    ValueBytes bytes;
};

inline constexpr ServiceValueRule credential_rule{"credential", 40, 4096, ValueBytes::ascii_word};
inline constexpr ServiceValueRule board_id_rule{"board id", 1, 128, ValueBytes::ascii_word};
inline constexpr ServiceValueRule pairing_code_rule{"pairing code", 1, 64, ValueBytes::ascii_line};
inline constexpr ServiceValueRule expiry_time_rule{"expiry time", 1, 64, ValueBytes::ascii_line};
inline constexpr ServiceValueRule display_name_rule{"display name", 0, 256, ValueBytes::text_line};
inline constexpr ServiceValueRule service_address_rule{"service address", 1, 2048, ValueBytes::text_line};

/// Why a value from the service cannot be kept.
enum class ValueFault {
    too_short,    // fewer than min_bytes
    too_long,     // more than max_bytes
    unprintable,  // a byte its rule does not allow
};

/// The fault of a value under its rule, or nothing when the board may keep it.
std::optional<ValueFault> find_value_fault(const ServiceValueRule& rule, std::string_view value);

/// The fault in words, as the table above gives them.
std::string value_fault_text(const ServiceValueRule& rule, ValueFault fault);

/// The fault of a credential from the service (credential_rule), or nothing.
std::optional<ValueFault> find_credential_fault(std::string_view token);

/// What is wrong with a remote section the service sent for the board to keep whole (the switch
/// from protocol 1 to 2): the first of its credential, board id, display name and service address
/// that fails its rule, as "<name> (<fault in words>)"; nothing when all pass.
std::optional<std::string> find_remote_section_fault(const RemoteManagementConfig& received);

}  // namespace merovan
