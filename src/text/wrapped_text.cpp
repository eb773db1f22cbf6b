/*
 * Sets body text as justified lines by measuring words and padding the gaps between them with
 * blanks. Input lines are split into words, held as views into the text; a blank line or the end
 * of the text hands the gathered paragraph to justify_wrapped_lines, which appends it to the
 * output and empties the list. wrap_text_cached compares keys before this work, while
 * wrap_panel_text wraps on each call. The text must stay alive and unchanged until its last
 * paragraph is written.
 */
#include "text/wrapped_text.hpp"

#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "text/panel_text.hpp"
#include "text/text_digest.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace merovan {
namespace {

constexpr int most_extra_blanks_per_gap = 8;

float measure(const TextMeasurer& measurer, std::string_view text, float size) {
    return measurer.measure_text(text, FontFamily::proportional, size).x;
}

// Splits a trimmed line into its words (pieces between runs of Unicode white space).
void add_words(std::string_view line, std::vector<std::string_view>& words) {
    // npos means the scan is between words. A byte that does not decode counts as one non-space
    // byte, so it stays in its word and the loop still advances.
    std::size_t word_start = std::string_view::npos;
    for (std::size_t i = 0; i < line.size();) {
        const auto decoded = decode_utf8_at(line, i);
        const std::size_t length = decoded ? decoded->length : 1;
        const bool space = decoded && is_unicode_white_space(decoded->code_point);
        if (space && word_start != std::string_view::npos) {
            words.push_back(line.substr(word_start, i - word_start));
            word_start = std::string_view::npos;
        } else if (!space && word_start == std::string_view::npos) {
            word_start = i;
        }
        i += length;
    }
    if (word_start != std::string_view::npos) words.push_back(line.substr(word_start));
}

// After a paragraph, "a" becomes "a\n\n" and further blank lines add nothing. At the very start,
// the first blank line adds one feed and the second another.
void add_paragraph_break(std::string& out) {
    if (out.empty())
        out.push_back('\n');
    else if (out.ends_with("\n\n"))
        return;
    else if (out.ends_with('\n'))
        out += '\n';
    else
        out += "\n\n";
}

// floor(max(free, 0) / blank) as an int, NaN giving 0 and large values held at the int maximum.
int whole_blanks(float free, float blank) {
    const float count = std::floor(std::max(free, 0.0F) / blank);
    if (std::isnan(count)) return 0;
    // As a float the int maximum rounds up to 2^31, which an int cannot hold, so >= is needed to
    // keep the cast below in range.
    if (count >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(count);
}

// The text wrapped and justified, however long (wrap_panel_text cuts it first).
std::string wrap_whole_text(const TextMeasurer& measurer, float available_width, std::string_view text, float size) {
    // NaN is tested apart because std::max would let it through, and no comparison with it would
    // ever break a line. A width of 100 wraps at 94, one of 20 at 40.
    const float wrap_width = std::isnan(available_width) ? 40.0F : std::max(available_width - 6.0F, 40.0F);
    // At least 1, so whole_blanks never divides by zero.
    const float blank_width = std::max(measure(measurer, " ", size), 1.0F);
    std::string out;
    out.reserve(text.size() + 64);
    std::vector<std::string_view> words;

    std::size_t start = 0;
    while (start < text.size()) {  // a final line feed makes no extra empty line
        const std::size_t feed = text.find('\n', start);
        std::string_view line =
            text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        line = trim(line);
        if (line.empty()) {
            justify_wrapped_lines(out, words, wrap_width, blank_width, measurer, size);
            add_paragraph_break(out);
        } else {
            add_words(line, words);
        }
        // Without this exit, npos + 1 would be 0 and the loop would start the text over.
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    justify_wrapped_lines(out, words, wrap_width, blank_width, measurer, size);
    while (out.ends_with('\n')) out.pop_back();
    return out;
}

}  // namespace

void wrap_text_cached(WrappedTextCache& cache, const TextMeasurer& measurer, float available_width,
                      std::string_view text, float size) {
    const PanelText shown = panel_text(text);
    const std::uint64_t digest = shown_text_digest(shown);
    const std::int32_t width_key = tenths_key(available_width);
    const std::int32_t size_key = tenths_key(size);
    const std::uint64_t fonts = measurer.font_generation();
    // The keys are in tenths, so widths of 200.01 and 200.04 both give 2000 and keep the wrapped
    // text.
    if (digest == cache.text_hash && width_key == cache.width_key && size_key == cache.size_key &&
        fonts == cache.font_generation)
        return;
    cache.text_hash = digest;
    cache.width_key = width_key;
    cache.size_key = size_key;
    cache.font_generation = fonts;
    cache.wrapped_text = wrap_whole_text(measurer, available_width, shown.cut ? shown_text(shown) : shown.head, size);
}

std::string wrap_panel_text(const TextMeasurer& measurer, float available_width, std::string_view text, float size) {
    if (const PanelText shown = panel_text(text); shown.cut)
        return wrap_whole_text(measurer, available_width, shown_text(shown), size);
    return wrap_whole_text(measurer, available_width, text, size);
}

void justify_wrapped_lines(std::string& out, std::vector<std::string_view>& words, float wrap_width, float blank_width,
                           const TextMeasurer& measurer, float size) {
    // Repeated blank lines arrive here without words; returning leaves out as it was and keeps
    // widths[0] below valid.
    if (words.empty()) return;

    // Packing: word i joins the line of word i - 1 unless the line would grow wider than the wrap width.
    std::vector<float> widths;
    widths.reserve(words.size());
    for (const auto word : words) widths.push_back(measure(measurer, word, size));
    std::vector<std::size_t> line_starts{0};
    float line_width = widths[0];
    for (std::size_t i = 1; i < words.size(); ++i) {
        // A line that fills the wrap width exactly is still accepted.
        const float candidate = line_width + blank_width + widths[i];
        if (candidate > wrap_width) {
            line_starts.push_back(i);
            line_width = widths[i];
        } else {
            line_width = candidate;
        }
    }

    for (std::size_t line = 0; line < line_starts.size(); ++line) {
        const std::size_t first = line_starts[line];
        const std::size_t end = line + 1 < line_starts.size() ? line_starts[line + 1] : words.size();
        if (line > 0) out += '\n';
        const int gaps = static_cast<int>(end - first) - 1;
        int base = 0;
        int rest = 0;
        // The gaps test also keeps the two divisions by gaps below from dividing by zero.
        if (gaps > 0 && line + 1 < line_starts.size()) {
            float words_width = 0.0F;
            for (std::size_t i = first; i < end; ++i) words_width += widths[i];
            const float free = wrap_width - (words_width + static_cast<float>(gaps) * blank_width);
            // With wrap width 90, blanks 4 wide and words 20 wide, three words take 68 and a
            // fourth would make 92. The free 22 holds 5 whole blanks, under the cap of 16; base is
            // 2 and rest 1, so the gaps get 4 and 3 blanks. The cap is checked by division first
            // because 8 * gaps could overflow an int.
            const int extra = std::clamp(whole_blanks(free, blank_width), 0,
                                         gaps > std::numeric_limits<int>::max() / most_extra_blanks_per_gap
                                             ? std::numeric_limits<int>::max()
                                             : most_extra_blanks_per_gap * gaps);
            base = extra / gaps;
            rest = extra % gaps;
        }
        for (std::size_t i = first; i < end; ++i) {
            if (i > first) {
                out.append(static_cast<std::size_t>(1 + base), ' ');
                if (rest > 0) {
                    out += ' ';
                    --rest;
                }
            }
            out += words[i];
        }
    }
    words.clear();
}

}  // namespace merovan
