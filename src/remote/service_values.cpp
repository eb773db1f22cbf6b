/*
 * Checks values received from the service against length and byte rules, and words the first fault
 * found. One general check serves both the single credential and the four values of a remote
 * section, so a rule's bounds drive the verdict and the message alike.
 */
#include "remote/service_values.hpp"

#include "common/escaped_text.hpp"
#include "common/utf8.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace merovan {
namespace {

bool allowed_bytes(ValueBytes bytes, std::string_view value) {
    switch (bytes) {
        // Bytes from 0x80 up fail whether char is signed (negative, so below the blank) or
        // unsigned (above 0x7F). An empty value passes here; only min_bytes can refuse it.
        case ValueBytes::ascii_word: return std::ranges::all_of(value, [](char c) { return c > ' ' && c < '\x7F'; });
        case ValueBytes::ascii_line: return std::ranges::all_of(value, [](char c) { return c >= ' ' && c < '\x7F'; });
        case ValueBytes::text_line: return is_valid_utf8(value) && !has_control_character(value);
    }
    return false;
}

}  // namespace

std::optional<ValueFault> find_value_fault(const ServiceValueRule& rule, std::string_view value) {
    // Lengths are compared first, so an oversized value is refused without scanning its bytes.
    if (value.size() < rule.min_bytes) return ValueFault::too_short;
    if (value.size() > rule.max_bytes) return ValueFault::too_long;
    if (!allowed_bytes(rule.bytes, value)) return ValueFault::unprintable;
    return std::nullopt;
}

std::string value_fault_text(const ServiceValueRule& rule, ValueFault fault) {
    switch (fault) {
        case ValueFault::too_short:
            return rule.min_bytes == 1 ? "empty" : "shorter than " + std::to_string(rule.min_bytes) + " bytes";
        case ValueFault::too_long: return "longer than " + std::to_string(rule.max_bytes) + " bytes";
        // The wording for a forbidden byte depends on the rule's byte class, so the second switch
        // picks it.
        case ValueFault::unprintable: break;
    }
    switch (rule.bytes) {
        case ValueBytes::ascii_word: return "white space or a byte outside printable ASCII";
        case ValueBytes::ascii_line: return "a control character or a byte outside printable ASCII";
        case ValueBytes::text_line: return "a control character or a byte that is not UTF-8";
    }
    return {};
}

std::optional<ValueFault> find_credential_fault(std::string_view token) {
    return find_value_fault(credential_rule, token);
}

std::optional<std::string> find_remote_section_fault(const RemoteManagementConfig& received) {
    const std::array<std::pair<const ServiceValueRule*, const std::string*>, 4> values{{
        {&credential_rule, &received.board_token},
        {&board_id_rule, &received.board_id},
        {&display_name_rule, &received.display_name},
        {&service_address_rule, &received.service_url},
    }};
    for (const auto& [rule, value] : values) {
        // The array's order decides which fault is reported: with a valid credential and an empty
        // board id the result is "board id (empty)", whatever follows.
        if (const auto fault = find_value_fault(*rule, *value))
            return std::string(rule->name) + " (" + value_fault_text(*rule, *fault) + ")";
    }
    return std::nullopt;
}

}  // namespace merovan
