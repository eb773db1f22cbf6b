// The strict JSON reader and the compact writer. Checks: a value that reads is written compact and
// reads back to the same value and the same text; an error is one bounded UTF-8 line that ends with
// its position.

#include "common/utf8.hpp"
#include "fuzz_check.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view body = fuzz::input_text(data, size);

    const auto value = parse_json_value(body, max_config_reply_bytes);
    if (!value) {
        const std::string& message = value.error();
        FUZZ_CHECK(is_valid_utf8(message));
        FUZZ_CHECK(message.find('\n') == std::string::npos);
        FUZZ_CHECK(message.size() <= 600);
        FUZZ_CHECK(message.find(" at line ") != std::string::npos);
        return 0;
    }
    const auto text = write_json_text(*value);
    FUZZ_CHECK(text.has_value());
    const auto again = parse_json_value(*text, max_config_reply_bytes);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *value);
    FUZZ_CHECK(write_json_text(*again) == text);
    return 0;
}
