/*
 * Cleans stored Hebrew and English texts for display. Both cleaners trim the ends, split the text
 * into lines that are views into it, drop the lesson block and heading lines, and join what is
 * left. The Hebrew path first finds where the text turns Hebrew, using script_score, and scores
 * the result again to decide whether lines with Latin letters must go. The English path ends in
 * remove_footnotes, which also evens out spaces and dashes.
 */
#include "content/dataset_text.hpp"

#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "content/html_entities.hpp"
#include "content/text_lines.hpp"
#include "content/text_pattern.hpp"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace merovan {
namespace {

using Lines = std::vector<std::string_view>;

constexpr std::string_view hebrew_date_heading = "יום ";

// The first range is the whole Hebrew block, vowel points included, so a letter with one separate
// point counts twice in script_score.
bool is_hebrew_letter(char32_t c) { return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F); }
bool is_ascii_letter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

bool has_ascii_letter(std::string_view line) {
    // Scanning bytes is enough: in UTF-8 the bytes of a multi-byte character are 0x80 or above and
    // never look like ASCII letters.
    return std::any_of(line.begin(), line.end(), [](char c) { return is_ascii_letter(static_cast<unsigned char>(c)); });
}

bool begins_with_any(std::string_view line, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return line_begins_with(line, p); });
}

/// Index of the first non-blank line at or after `from`, or lines.size().
std::size_t first_non_blank(const Lines& lines, std::size_t from) {
    while (from < lines.size() && is_blank(lines[from])) ++from;
    return from;
}

std::string trimmed_join(const Lines& lines) { return std::string(trim(join_lines(lines))); }

// The Hebrew text may open with other entries before its own date heading (an English copy of the
// day, for one); it starts at the heading from which on the text is the most Hebrew.
void skip_to_hebrew_start(Lines& lines) {
    std::vector<std::int64_t> from_here(lines.size() + 1, 0);
    for (std::size_t i = lines.size(); i-- > 0;) from_here[i] = from_here[i + 1] + script_score(lines[i]);
    std::size_t start = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (line_begins_with(lines[i], hebrew_date_heading) && from_here[i] > from_here[start]) start = i;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(start));
}

// The date heading and the day's lesson block (Hebrew lines, then their English forms) go, with the
// blank lines after them, when at least two lesson lines are found.
void skip_hebrew_lesson_block(Lines& lines) {
    const std::size_t n = lines.size();
    std::size_t pos = first_non_blank(lines, 0);
    if (pos < n && line_begins_with(lines[pos], hebrew_date_heading)) pos = first_non_blank(lines, pos + 1);
    // Lesson lines must follow each other directly. The Hebrew ones count as a chain, each needing
    // the one before it, while an English one may be absent without stopping the next.
    int count = 0;
    if (pos < n && line_begins_with(lines[pos], "שיעורים")) {
        ++count, ++pos;
        if (pos < n && begins_with_any(lines[pos], {"תהלים", "תהילים"})) {
            ++count, ++pos;
            if (pos < n && line_begins_with(lines[pos], "תניא")) ++count, ++pos;
        }
    }
    for (const std::string_view prefix : {"Torah lessons:", "Tehillim:", "Tanya:"})
        if (pos < n && line_begins_with(lines[pos], prefix)) ++count, ++pos;
    // With fewer than two, nothing is erased and the date heading stays too, because pos was only
    // a look ahead.
    if (count < 2) return;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first_non_blank(lines, pos)));
}

void append_normalised_characters(std::string& out, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = decode_utf8_at(text, pos);
        if (!c) {  // an ill-formed byte is kept as it is
            out += text[pos++];
            continue;
        }
        switch (c->code_point) {
            case 0x0000:
            case 0x200B:
            case 0xFEFF: break;
            case 0x00A0:
            case 0x202F: out += ' '; break;
            case 0x00AD:
            case 0x2010:
            case 0x2011:
            case 0x2012:
            case 0x2013:
            case 0x2014:
            case 0x2212: out += '-'; break;
            default: out.append(text, pos, c->length);
        }
        pos += c->length;
    }
}

}  // namespace

// U+FEFF is tested separately because it is not Unicode white space. An ill-formed byte ends the
// trimming on its side. The result is a view into the argument and lives no longer than it.
std::string_view trim_text_with_bom(std::string_view text) {
    const auto trimmable = [](char32_t c) { return c == 0xFEFF || is_unicode_white_space(c); };
    std::size_t start = 0;
    while (start < text.size()) {
        const auto c = decode_utf8_at(text, start);
        if (!c || !trimmable(c->code_point)) break;
        start += c->length;
    }
    std::size_t end = text.size();
    while (end > start) {
        const auto c = decode_utf8_before(text, end);
        if (!c || !trimmable(c->code_point)) break;
        end -= c->length;
    }
    return text.substr(start, end - start);
}

bool is_dataset_header_line(std::string_view line) {
    const std::string_view t = trim(line);
    // The size is in bytes, and the shortest prefix below, "Tanya:", has exactly six, so this
    // early exit loses none of them.
    if (t.size() < 6) return false;
    if (t == "FOOTNOTES") return true;
    for (const std::string_view prefix : {"Compiled and arranged by", "Torah lessons:", "Tehillim:", "Tanya:"})
        if (t.starts_with(prefix)) return true;
    return begins_with_weekday_heading(t);
}

// Hebrew characters add 2, ASCII letters take 3, and the rest count nothing. The sign therefore
// turns before Latin is in the majority: 10 Hebrew and 7 Latin letters give 20 - 21 = -1.
std::int64_t script_score(std::string_view text) {
    std::int64_t score = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = decode_utf8_at(text, pos);
        if (!c) {
            ++pos;
            continue;
        }
        if (is_hebrew_letter(c->code_point))
            score += 2;
        else if (is_ascii_letter(c->code_point))
            score -= 3;
        pos += c->length;
    }
    return score;
}

std::string clean_dataset_text(std::string_view text) {
    const std::string_view t = trim_text_with_bom(text);
    if (t.empty()) return {};
    Lines lines = split_lines(t);
    skip_to_hebrew_start(lines);
    skip_hebrew_lesson_block(lines);
    // This runs after the two skips because they find their place by heading and lesson lines,
    // which this filter may remove anywhere in the text.
    std::erase_if(lines, is_dataset_header_line);
    std::string r = trimmed_join(lines);
    if (script_score(r) < 0) {
        // More Latin than Hebrew: keep only the lines without Latin letters.
        Lines kept = split_lines(r);
        std::erase_if(kept, has_ascii_letter);
        // kept holds views into r; the joined copy is finished before r is replaced, and kept must
        // not be read afterwards.
        r = trimmed_join(kept);
    }
    return r;
}

std::string normalize_dataset_paragraphs(std::string_view text) {
    const std::string_view t = trim_text_with_bom(text);
    if (t.empty()) return {};
    const Lines lines = split_lines(t);
    const std::size_t n = lines.size();
    std::size_t pos = first_non_blank(lines, 0);
    int count = 0;
    // Tanya counts only after one of the others: alone it stays below two.
    for (const std::string_view prefix : {"Torah lessons:", "Tehillim:", "Tanya:"})
        if (pos < n && line_begins_with(lines[pos], prefix)) ++count, ++pos;
    // Without a lesson block the text keeps its opening lines, a weekday heading included; just
    // the footnotes are removed.
    if (count < 2) return remove_footnotes(t);

    const Lines rest(lines.begin() + static_cast<std::ptrdiff_t>(first_non_blank(lines, pos)), lines.end());
    std::string r = trimmed_join(rest);
    Lines r_lines = split_lines(r);
    if (!r_lines.empty() && begins_with_weekday_heading(r_lines.front())) {
        r_lines.erase(r_lines.begin());
        r = trimmed_join(r_lines);
    }
    return remove_footnotes(r);
}

// Works in four steps: cut at a footnote heading, remove reference numbers, cut at a numbered
// list, then replace special characters. The patterns are compiled once, on the first call.
std::string remove_footnotes(std::string_view text) {
    static const auto section = detail::compile_pattern(R"re((?im)^\s*(FOOTNOTES|Footnotes|הערות)\s*$)re");
    static const std::array references{
        detail::compile_pattern(R"re(([A-Za-z])([1-9]\d{0,2})([\s.,;:!?\"'”“’)\]]|$))re"),
        detail::compile_pattern(R"re((["'”“’)\]])([1-9]\d{0,2})([\s.,;:!?]|$))re"),
        detail::compile_pattern(R"re(([.,;:!?])([1-9]\d{0,2})([\s.,;:!?\"'”“’)\]]|$))re"),
    };

    std::string s(text);
    re2::StringPiece found;
    if (section->Match(s, 0, s.size(), re2::RE2::UNANCHORED, &found, 1))
        s.resize(static_cast<std::size_t>(found.data() - s.data()));

    // Groups 1 and 3 are the characters around the number and are put back: "word12." becomes
    // "word.". Numbers run from 1 to 999 without a leading zero.
    for (const auto& reference : references) re2::RE2::GlobalReplace(&s, *reference, "\\1\\3");

    const Lines lines = split_lines(s);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line starting with 1 is taken as the start of a note list only if the next non-blank
        // line starts with 2, so a lone "1." paragraph stays.
        if (!begins_with_any(lines[i], {"1.", "1)", "1 "})) continue;
        const std::size_t next = first_non_blank(lines, i + 1);
        if (next < lines.size() && begins_with_any(lines[next], {"2.", "2)", "2 "})) {
            s = trimmed_join(Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i)));
            // The assignment to s has invalidated the views in lines, so the loop must end here.
            break;
        }
    }

    std::string out;
    // Replacements are never longer than the characters they replace, so this capacity is enough.
    out.reserve(s.size());
    append_normalised_characters(out, s);
    return out;
}

std::string strip_html(std::string_view text) {
    static const auto tag = detail::compile_pattern(R"re((?is)<[^>]+>)re");
    // Tags go before entities are decoded; the other way round, an escaped "&lt;b&gt;" would turn
    // into a tag and be deleted.
    return decode_html_entities(detail::remove_matches(text, *tag));
}

}  // namespace merovan
