// The strict JSON reader of the remote service's replies, the reply records, and the configuration in
// JSON form. Checks: a value that reads is written compact and reads back to the same value and the
// same text; an error is one bounded UTF-8 line that ends with its position; a configuration read from
// JSON that passes validation is written and read back to the same configuration.

#include "common/utf8.hpp"
#include "config/config_validation.hpp"
#include "fuzz_check.hpp"
#include "remote/config_json_reader.hpp"
#include "remote/config_json_writer.hpp"
#include "remote/json_reader.hpp"
#include "remote/json_writer.hpp"
#include "remote/remote_replies.hpp"

#include <nlohmann/json.hpp>

namespace merovan {
namespace {

void check_error(const std::string& message) {
    FUZZ_CHECK(is_valid_utf8(message));
    FUZZ_CHECK(message.find('\n') == std::string::npos);
    FUZZ_CHECK(message.size() <= 600);
    FUZZ_CHECK(message.find(" at line ") != std::string::npos);
}

void check_configuration(const nlohmann::json& value) {
    const auto config = read_app_config_json(value);
    if (!config || !validate_config(*config).empty()) return;
    const auto written = write_app_config_json(*config);
    FUZZ_CHECK(written.has_value());
    const auto back = read_app_config_json(*written);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back == *config);
}

// A reply record that does not read fails with one UTF-8 line.
template <class Reply>
void check_reply(std::string_view body) {
    const auto reply = read_reply_json<Reply>(body);
    if (!reply) FUZZ_CHECK(is_valid_utf8(reply.error()) && reply.error().find('\n') == std::string::npos);
}

}  // namespace
}  // namespace merovan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view body = fuzz::input_text(data, size);

    const auto value = parse_json_value(body, max_config_reply_bytes);
    if (value) {
        const auto text = write_json_text(*value);
        FUZZ_CHECK(text.has_value());
        const auto again = parse_json_value(*text, max_config_reply_bytes);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(*again == *value);
        FUZZ_CHECK(write_json_text(*again) == text);
        check_configuration(*value);
    } else {
        check_error(value.error());
    }

    if (const auto sync = read_reply_json<V2SyncResponse>(body); sync && sync->config)
        check_configuration(sync->config->value);
    if (const auto poll = read_reply_json<RemoteConfigResponse>(body)) check_configuration(poll->config);
    check_reply<PairingResult>(body);
    check_reply<CredentialRotationResponse>(body);
    check_reply<ScreenshotUploadResponse>(body);
    return 0;
}
