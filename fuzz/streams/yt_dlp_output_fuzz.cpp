// What yt-dlp printed, read. The first byte chooses how it ended (success, an exit code, a signal),
// the second where its standard output ends and its standard error begins in the rest. Checks: a
// success is valid UTF-8, one trimmed line that begins with "http://" or "https://", the first such
// line of the output; a failure is one of the documented texts, valid UTF-8, with the error output
// trimmed and no larger than its bytes with every invalid one replaced.

#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "fuzz_check.hpp"
#include "streams/stream_resolution.hpp"

#include <string>

namespace merovan {
namespace {

bool is_address_line(std::string_view line) { return line.starts_with("http://") || line.starts_with("https://"); }

// The output's lines before `end`, trimmed, as yt-dlp's reader sees them.
bool any_address_line_before(std::string_view output, std::size_t end) {
    std::size_t begin = 0;
    while (begin < end) {
        const std::size_t line_end = std::min(output.find('\n', begin), output.size());
        if (line_end >= end) return false;  // the line that holds the address itself
        if (is_address_line(trim(output.substr(begin, line_end - begin)))) return true;
        begin = line_end + 1;
    }
    return false;
}

}  // namespace
}  // namespace merovan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    if (size < 2) return 0;
    ExitStatus status;
    if (data[0] >= 0xF0) {
        status.signal = data[0] - 0xEF;  // 1 .. 16
    } else if (data[0] >= 0x80) {
        status.code = data[0] - 0x7F;  // 1 .. 113
    }
    const std::string_view rest = fuzz::input_text(data + 2, size - 2);
    const std::size_t split = rest.size() * data[1] / 255;
    const std::string_view standard_output = rest.substr(0, split);
    const std::string_view standard_error = rest.substr(split);

    const auto read = read_yt_dlp_output(status, standard_output, standard_error);
    if (read) {
        FUZZ_CHECK(status.success());
        const std::string& address = *read;
        FUZZ_CHECK(is_valid_utf8(address));
        FUZZ_CHECK(is_address_line(address));
        FUZZ_CHECK(address.find('\n') == std::string::npos);
        FUZZ_CHECK(trim(address) == address);
        const std::string output = encode_utf8(decode_utf8(standard_output));
        const std::size_t at = output.find(address);
        FUZZ_CHECK(at != std::string::npos);
        FUZZ_CHECK(!any_address_line_before(output, at));
        return 0;
    }
    const std::string& error = read.error();
    FUZZ_CHECK(is_valid_utf8(error));
    if (status.success()) {
        FUZZ_CHECK(error == "yt-dlp returned no playable stream URL");
        return 0;
    }
    constexpr std::string_view said = "yt-dlp error: ";
    if (error.starts_with(said)) {
        const std::string_view message = std::string_view(error).substr(said.size());
        FUZZ_CHECK(!message.empty() && trim(message) == message);
        FUZZ_CHECK(message.size() <= 3 * standard_error.size());
    } else {
        FUZZ_CHECK(error == "yt-dlp exited with status " + exit_status_text(status));
        FUZZ_CHECK(is_blank(encode_utf8(decode_utf8(standard_error))));
    }
    return 0;
}
