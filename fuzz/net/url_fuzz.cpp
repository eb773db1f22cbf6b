// The URL parser. The input is a URL, or a URL, a line feed and a base URL. Checks: a parsed URL's
// serialisation is printable ASCII without blanks at its ends, parses again to the same URL and
// serialises to the same text; its origin is derived without failure.

#include "fuzz_check.hpp"
#include "net/url.hpp"

namespace merovan {
namespace {

void check_url(const Url& url) {
    const std::string href = url.href();
    for (const char c : href) {
        const auto byte = static_cast<unsigned char>(c);
        FUZZ_CHECK(byte >= 0x20 && byte < 0x7F);
    }
    FUZZ_CHECK(!href.empty() && href.front() != ' ' && href.back() != ' ');
    const auto again = parse_url(href);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->href() == href);
    FUZZ_CHECK(*again == url);
    (void)url.origin();
}

}  // namespace
}  // namespace merovan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view text = fuzz::input_text(data, size);
    const std::size_t line_feed = text.find('\n');
    const std::string_view input = text.substr(0, line_feed);

    if (const auto url = parse_url(input)) check_url(*url);
    if (line_feed != std::string_view::npos) {
        if (const auto base = parse_url(text.substr(line_feed + 1))) {
            if (const auto url = parse_url(input, *base)) check_url(*url);
        }
    }
    return 0;
}
