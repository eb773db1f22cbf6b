// The configuration reader and writer, and the error display of a configuration that does not load.
// Checks: a text that reads is written, read again and written again to the same text (compact form
// too); an error display is bounded and UTF-8; and the credential never shows: a value written
// under board_token (12 bytes or more, written nowhere else in the text) that the error text holds
// must be there for another reason, so the error of the same text with that value's letters and
// digits changed holds it too (the fuzzer sees what the check compares and soon writes values that
// spell parts of the messages themselves).

#include "common/utf8.hpp"
#include "config/config_file.hpp"
#include "config/config_reader.hpp"
#include "config/config_writer.hpp"
#include "config/credential_mask.hpp"
#include "fuzz_check.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace merovan {
namespace {

// The credential strings that the text holds nowhere else (every occurrence lies inside a credential
// value), so that finding one in an output is a leak. A value holding the mask character "*" could be
// matched by the masking itself and is left out, and so are values written without quotes, whose
// letters cannot be changed without changing how the text reads (true, inf, 0x1F).
std::vector<std::string_view> distinct_credentials(std::string_view text) {
    std::vector<std::string_view> tokens;
    const std::vector<ByteSpan> spans = find_credential_values(text);
    auto inside_a_credential = [&](std::size_t at, std::size_t length) {
        return std::any_of(spans.begin(), spans.end(),
                           [&](ByteSpan span) { return span.start <= at && at + length <= span.end; });
    };
    for (const ByteSpan span : spans) {
        const std::string_view token = text.substr(span.start, span.end - span.start);
        const bool quoted = span.start > 0 && (text[span.start - 1] == '"' || text[span.start - 1] == '\'');
        if (!quoted || token.size() < 12 || token.find('*') != std::string_view::npos) continue;
        bool only_inside = true;
        for (std::size_t at = text.find(token); only_inside && at != std::string_view::npos;
             at = text.find(token, at + 1))
            only_inside = inside_a_credential(at, token.size());
        if (only_inside) tokens.push_back(token);
    }
    return tokens;
}

// The text with the letters and digits of every credential string changed to others (a to b, 9 to 0),
// except right after a backslash, where they may make an escape: the document keeps its shape.
std::string with_credentials_changed(std::string_view text) {
    std::string changed(text);
    for (const ByteSpan span : find_credential_values(text)) {
        if (span.start == 0 || (text[span.start - 1] != '"' && text[span.start - 1] != '\'')) continue;
        for (std::size_t i = span.start; i < span.end; ++i) {
            const std::size_t back = std::min<std::size_t>(i, 9);
            if (text.substr(i - back, back).find('\\') != std::string_view::npos) continue;
            // Each letter or digit becomes the next of its kind.
            for (const auto& [first, count] : {std::pair{'a', 26}, std::pair{'A', 26}, std::pair{'0', 10}}) {
                if (text[i] >= first && text[i] < first + count) {
                    changed[i] = static_cast<char>(first + (text[i] - first + 1) % count);
                }
            }
        }
    }
    return changed;
}

std::string error_text(std::string_view text) {
    const auto parsed = parse_config(text);
    return parsed ? std::string() : parsed.error().text();
}

void check_round_trip(const AppConfig& config) {
    for (const bool compact : {false, true}) {
        const auto written = compact ? config_to_compact_toml(config) : config_to_toml(config);
        if (!written) continue;  // a configuration the writer refuses (a float it cannot write)
        const auto back = parse_app_config_toml(*written);
        FUZZ_CHECK(back.has_value());
        const auto again = compact ? config_to_compact_toml(*back) : config_to_toml(*back);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(*again == *written);
    }
}

}  // namespace
}  // namespace merovan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view text = fuzz::input_text(data, size);

    const auto read = parse_app_config_toml(text);
    if (read) {
        check_round_trip(*read);
    } else {
        const std::string shown = read.error().display();
        FUZZ_CHECK(is_valid_utf8(shown));
        // The quoted line and its carets, each character shown as an escape of up to 6 at worst.
        FUZZ_CHECK(shown.size() <= 12 * max_quoted_line_bytes + 1200);
    }

    const std::string shown = error_text(text);
    FUZZ_CHECK(is_valid_utf8(shown));
    std::string shown_when_changed;
    for (const std::string_view token : distinct_credentials(text)) {
        if (shown.find(token) == std::string::npos) continue;
        if (shown_when_changed.empty()) shown_when_changed = error_text(with_credentials_changed(text));
        FUZZ_CHECK(shown_when_changed.find(token) != std::string::npos);
    }
    return 0;
}
