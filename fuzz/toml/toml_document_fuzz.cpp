// The TOML document reader, its error display, the lenient scan of written values and the per-date
// files read with it. Checks: every span lies inside the text and inside its parent, every string is
// UTF-8, table entries are unique and in ascending key order, nesting stays within its cap, numbers
// convert or fail cleanly, every scalar the reader finds is found by the lenient scan with the same
// span, and an error display is bounded, UTF-8 and its first line one line.

#include "common/utf8.hpp"
#include "content/day_overrides.hpp"
#include "fuzz_check.hpp"
#include "toml/toml_document.hpp"
#include "toml/toml_written_values.hpp"

#include <set>
#include <utility>

namespace merovan {
namespace {

using SpanSet = std::set<std::pair<std::size_t, std::size_t>>;

void check_span(ByteSpan span, std::string_view text) {
    FUZZ_CHECK(span.start <= span.end);
    FUZZ_CHECK(span.end <= text.size());
}

void check_value(const toml::Value& value, std::string_view text, std::size_t depth, const SpanSet& written) {
    FUZZ_CHECK(depth <= 130);
    check_span(value.span, text);
    switch (value.kind) {
        case toml::Kind::table:
            for (std::size_t i = 0; i < value.entries.size(); ++i) {
                const toml::Entry& entry = value.entries[i];
                FUZZ_CHECK(is_valid_utf8(entry.key));
                check_span(entry.key_span, text);
                if (i > 0) FUZZ_CHECK(value.entries[i - 1].key < entry.key);
                FUZZ_CHECK(value.find(entry.key) == &entry);
                check_value(entry.value, text, depth + 1, written);
            }
            return;
        case toml::Kind::array:
            for (const toml::Value& element : value.elements) {
                FUZZ_CHECK(element.span.start >= value.span.start);
                check_value(element, text, depth + 1, written);
            }
            return;
        case toml::Kind::string: FUZZ_CHECK(is_valid_utf8(value.text)); break;
        case toml::Kind::integer: {
            const auto number = toml::to_integer(value);
            if (number) FUZZ_CHECK(!number->to_decimal().empty());
            break;
        }
        case toml::Kind::floating: (void)toml::to_double(value); break;
        case toml::Kind::boolean: break;
        case toml::Kind::datetime: FUZZ_CHECK(!value.text.empty()); break;
    }
    FUZZ_CHECK(written.contains({value.span.start, value.span.end}));
}

// An error at a span: its quoted line and display are bounded and UTF-8.
void check_error_at_span(TomlReadError& error, std::string_view text) {
    check_span(*error.span, text);
    error.quote_line(text);
    FUZZ_CHECK(error.quoted.has_value());
    FUZZ_CHECK(error.quoted->text.size() <= max_quoted_line_bytes);
    FUZZ_CHECK(error.quoted->marked.start <= error.quoted->marked.end);
    FUZZ_CHECK(error.quoted->marked.end <= error.quoted->text.size());
    const std::string shown = error.display();
    FUZZ_CHECK(is_valid_utf8(shown));
    // The quoted line and its carets, each character shown as an escape of up to 6 at worst.
    FUZZ_CHECK(shown.size() <= 12 * max_quoted_line_bytes + error.message.size() + 200);
}

}  // namespace
}  // namespace merovan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view text = fuzz::input_text(data, size);

    SpanSet written;
    toml::visit_written_values(text, [&](const toml::WrittenValue& value) {
        check_span(value.span, text);
        FUZZ_CHECK(value.content.start >= value.span.start && value.content.end <= value.span.end);
        FUZZ_CHECK(value.content.start <= value.content.end);
        written.insert({value.span.start, value.span.end});
    });

    auto document = toml::parse_document(text);
    if (document) {
        FUZZ_CHECK(document->kind == toml::Kind::table);
        check_value(*document, text, 0, written);
    } else {
        TomlReadError error = document.error();
        FUZZ_CHECK(error.message.size() <= 400);
        FUZZ_CHECK(error.message.find('\n') == std::string::npos);
        // A text in UTF-16 is at fault as a whole: it has no span and shows only its message.
        const bool whole_text = error.message == toml::utf16_text_message;
        FUZZ_CHECK(error.span.has_value() != whole_text);
        if (whole_text) {
            FUZZ_CHECK(looks_like_utf16(text));
            FUZZ_CHECK(error.display() == error.message + "\n");
        } else {
            check_error_at_span(error, text);
        }
    }

    // The per-date files: their error is one line for the log.
    auto check_one_line = [](const std::string& failure) {
        FUZZ_CHECK(failure.find('\n') == std::string::npos);
        FUZZ_CHECK(failure.size() <= 600);
    };
    if (const auto overrides = parse_day_overrides(text); !overrides) check_one_line(overrides.error());
    if (const auto dataset = parse_hayom_yom_dataset(text); !dataset) check_one_line(dataset.error());
    return 0;
}
