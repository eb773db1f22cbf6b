// Base64 of the "data:" pictures and of the imported QR images.
// Checks: a text that decodes is the canonical Base64 of its bytes (encoding them again gives the
// text back); any bytes encode to 4 characters per 3 bytes, rounded up, and decode back to
// themselves.

#include "fuzz_check.hpp"
#include "images/base64.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view input = fuzz::input_text(data, size);

    const auto decoded = decode_base64(input);
    if (decoded) {
        FUZZ_CHECK(encode_base64(*decoded) == input);
        FUZZ_CHECK(decoded->size() <= input.size() / 4 * 3);
    } else {
        FUZZ_CHECK(!decoded.error().empty());
    }

    const std::string encoded = encode_base64(input);
    FUZZ_CHECK(encoded.size() == (input.size() + 2) / 3 * 4);
    const auto round_trip = decode_base64(encoded);
    FUZZ_CHECK(round_trip.has_value() && *round_trip == input);
    return 0;
}
