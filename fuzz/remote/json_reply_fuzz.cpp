// The remote service's replies: the reply records and the configuration in JSON form (the strict
// reader itself has its own target, json_value). Checks: a reply record that does not read fails with
// one UTF-8 line; a configuration read from JSON that passes validation is written and read back to
// the same configuration.

#include "common/utf8.hpp"
#include "config/config_validation.hpp"
#include "fuzz_check.hpp"
#include "json/json_reader.hpp"
#include "remote/config_json_reader.hpp"
#include "remote/config_json_writer.hpp"
#include "remote/remote_replies.hpp"

#include <nlohmann/json.hpp>

namespace merovan {
namespace {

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

    if (const auto value = parse_json_value(body, max_config_reply_bytes)) check_configuration(*value);

    if (const auto sync = read_reply_json<V2SyncResponse>(body); sync && sync->config)
        check_configuration(sync->config->value);
    if (const auto poll = read_reply_json<RemoteConfigResponse>(body)) check_configuration(poll->config);
    check_reply<PairingResult>(body);
    check_reply<CredentialRotationResponse>(body);
    check_reply<ScreenshotUploadResponse>(body);
    return 0;
}
