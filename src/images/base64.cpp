/*
 * Converts bytes to Base64 text and back. Both directions rest on one alphabet, from which the
 * reverse table is built at compile time, so they cannot disagree. The encoder takes three bytes
 * at a time, while the decoder gathers six bits a symbol, emits a byte once eight are there and
 * stops with a message at the first bad symbol.
 */
#include "images/base64.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace merovan {
namespace {

// Symbol values run from 0 to 63, so 0xFF cannot be mistaken for one.
constexpr std::uint8_t not_base64 = 0xFF;
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::uint8_t, 256> make_values() {
    std::array<std::uint8_t, 256> values{};
    values.fill(not_base64);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return values;
}

constexpr auto values = make_values();

std::string invalid_symbol(unsigned char symbol, std::size_t offset) {
    return "invalid Base64 symbol " + std::to_string(symbol) + " at offset " + std::to_string(offset);
}

// Reads past the end give 0, which fills up a short last group. The cast through unsigned char
// keeps bytes from 0x80 up from being sign-extended into the rest of the group.
std::uint32_t byte_at(std::string_view bytes, std::size_t i) {
    return i < bytes.size() ? static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) : 0U;
}

}  // namespace

std::string encode_base64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // A lone "M" (0x4D) gives the group 0x4D0000, whose first two symbols are 19 and 16: with
        // padding, "TQ==".
        const std::uint32_t group = byte_at(bytes, i) << 16 | byte_at(bytes, i + 1) << 8 | byte_at(bytes, i + 2);
        const std::size_t present = std::min<std::size_t>(bytes.size() - i, 3);  // bytes of this group
        text += alphabet[group >> 18 & 63U];
        text += alphabet[group >> 12 & 63U];
        text += present >= 2 ? alphabet[group >> 6 & 63U] : '=';
        text += present == 3 ? alphabet[group & 63U] : '=';
    }
    return text;
}

std::expected<std::string, std::string> decode_base64(std::string_view text) {
    if (text.size() % 4 != 0) return std::unexpected("invalid Base64 length " + std::to_string(text.size()));
    std::size_t padding = 0;
    // The length is a non-zero multiple of four here, so size() - 2 stays in range. At most two
    // "=" are taken off; in "A===" the one left at offset 1 is refused in the loop.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t symbols = text.size() - padding;

    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t i = 0; i < symbols; ++i) {
        const auto symbol = static_cast<unsigned char>(text[i]);
        const std::uint8_t value = values[symbol];
        if (value == not_base64) {
            if (symbol == '=') return std::unexpected("invalid Base64 padding at offset " + std::to_string(i));
            return std::unexpected(invalid_symbol(symbol, i));
        }
        // Old bits may shift out at the top, since only the lowest `bits` bits still count. "TQ=="
        // reaches 12 bits, yields 0x4D and leaves four zero bits; "TR==" leaves 0001 and is
        // refused below.
        group = (group << 6) | value;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((group >> bits) & 0xFF));
        }
    }
    // The bits left over after the last whole byte must be zero, or two texts would decode to the
    // same bytes.
    if (bits > 0 && (group & ((1U << bits) - 1U)) != 0)
        return std::unexpected("invalid Base64: stray bits in the last symbol at offset " +
                               std::to_string(symbols - 1));
    return bytes;
}

}  // namespace merovan
