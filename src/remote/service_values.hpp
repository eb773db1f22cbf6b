#pragma once
// The one set of checks every credential from the service passes before the board keeps it: the
// answer to a pairing request, a rotated credential, and the one switch from protocol 1 to 2 a
// received configuration may make. Every request carries the credential in one header line,
// "Authorization: Bearer " and the credential, so a credential that could not travel there as it
// is would be saved and then sent for good by a board the service no longer knows: locked out
// until someone edits its file by hand.
//
//   credential                                     fault
//   ---------------------------------------------  --------------------------------------------
//   fewer than 40 bytes                            too_short      "shorter than 40 bytes"
//   more than 4096 bytes                           too_long       "longer than 4096 bytes"
//   a blank, a control character (CR, LF, tab)     unprintable    "white space or a byte outside
//   or a byte beyond ASCII                                        printable ASCII"
//   anything else (bytes 0x21..0x7E, 40..4096)     none

#include <cstddef>
#include <optional>
#include <string_view>

namespace merovan {

/// Shortest credential the board accepts from the service.
inline constexpr std::size_t min_remote_token_bytes = 40;
/// Longest credential the board accepts from the service: HTTP servers refuse header lines beyond
/// a limit of their own, commonly 8 KiB.
inline constexpr std::size_t max_remote_token_bytes = 4096;

/// Why a credential from the service cannot be kept.
enum class CredentialFault {
    too_short,    // fewer than min_remote_token_bytes
    too_long,     // more than max_remote_token_bytes
    unprintable,  // a byte outside 0x21..0x7E
};

/// The fault of a credential from the service, or nothing when the board may keep it.
std::optional<CredentialFault> find_credential_fault(std::string_view token);

/// The fault in words, as the table above gives them.
std::string_view credential_fault_text(CredentialFault fault);

}  // namespace merovan
