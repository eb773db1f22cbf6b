// The cleaning of the offline dataset texts, the HTML entities and the Jewish History extraction from
// a raw day page. Checks: from UTF-8 input every result is UTF-8; decoding entities and stripping
// tags never lengthen a text; the trimmed view lies inside its text.

#include "common/utf8.hpp"
#include "content/dataset_text.hpp"
#include "content/html_entities.hpp"
#include "content/jewish_history.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view text = fuzz::input_text(data, size);
    const bool utf8 = is_valid_utf8(text);

    const std::string_view trimmed = trim_text_with_bom(text);
    FUZZ_CHECK(trimmed.empty() ||
               (trimmed.data() >= text.data() && trimmed.data() + trimmed.size() <= text.data() + text.size()));
    (void)is_dataset_header_line(text);
    (void)script_score(text);

    const std::string decoded = decode_html_entities(text);
    FUZZ_CHECK(decoded.size() <= text.size());
    const std::string stripped = strip_html(text);
    FUZZ_CHECK(stripped.size() <= text.size());

    const std::string outputs[] = {
        decoded,
        stripped,
        clean_dataset_text(text),
        normalize_dataset_paragraphs(text),
        remove_footnotes(text),
        extract_jewish_history(text),
        trim_jewish_history_text(text),
        filter_jewish_history_fallback(text),
    };
    if (utf8) {
        for (const std::string& output : outputs) FUZZ_CHECK(is_valid_utf8(output));
    }
    return 0;
}
