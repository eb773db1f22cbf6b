#include "remote/remote_credential.hpp"

#include <algorithm>

namespace merovan {

std::optional<CredentialFault> find_credential_fault(std::string_view token) {
    if (token.size() < min_remote_token_bytes) return CredentialFault::too_short;
    if (token.size() > max_remote_token_bytes) return CredentialFault::too_long;
    if (!std::ranges::all_of(token, [](char c) { return c > ' ' && c < '\x7F'; })) return CredentialFault::unprintable;
    return std::nullopt;
}

std::string_view credential_fault_text(CredentialFault fault) {
    switch (fault) {
        case CredentialFault::too_short: return "shorter than 40 bytes";
        case CredentialFault::too_long: return "longer than 4096 bytes";
        case CredentialFault::unprintable: return "white space or a byte outside printable ASCII";
    }
    return {};
}

}  // namespace merovan
