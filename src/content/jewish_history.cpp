/*
 * Extracts the history entries of a day page as simple HTML, and cleans a fallback text of
 * navigation and link lines. The extraction narrows the page to one section, collects headers and
 * bodies in two separate passes, and joins them by index before it removes link and biography
 * paragraphs. The fallback filter works on lines instead, and either discards the whole text or
 * drops single lines. Text that gets through either path ends in trim_jewish_history_text.
 */
#include "content/jewish_history.hpp"

#include "common/log.hpp"
#include "common/white_space.hpp"
#include "content/dataset_text.hpp"
#include "content/text_lines.hpp"
#include "content/text_pattern.hpp"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <vector>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::data";

/// Group 1 of every match, in order.
std::vector<std::string> all_captures(std::string_view text, const re2::RE2& pattern) {
    std::vector<std::string> captures;
    // FindAndConsume moves this view past each match. A pattern needs a group 1 and must not match
    // empty text, or the loop would never end.
    re2::StringPiece input(text.data(), text.size());
    std::string capture;
    while (re2::RE2::FindAndConsume(&input, pattern, &capture)) captures.push_back(capture);
    return captures;
}

}  // namespace

std::string extract_jewish_history(std::string_view page) {
    // The section ends at a closing div with only white space between it and the break_floats div,
    // so closing tags of divs inside the section do not end it early.
    static const auto section_pattern =
        detail::compile_pattern(R"re((?is)<div\s+id="jewish_history"[^>]*>(.*?)</div>\s*<div\s+class="break_floats)re");
    static const auto header_pattern =
        detail::compile_pattern(R"re((?is)<div\s+class="link\s+header"[^>]*>\s*<a[^>]*>(.*?)</a>\s*</div>)re");
    static const auto body_pattern =
        detail::compile_pattern(R"re((?is)<div\s+id="JewishHistoryBody\d+"\s+class="details">\s*(.*?)\s*</div>)re");
    static const auto link_paragraph =
        detail::compile_pattern(R"re((?is)<p>\s*<b>\s*(?:Link|Links|קישור|קישורים)\s*:\s*</b>.*?</p>)re");
    static const auto biography_paragraph =
        detail::compile_pattern(R"re((?is)<p[^>]*>\s*Read\s+(?:a\s+)?biography\s*:.*?</p>)re");

    std::string section;
    if (!re2::RE2::PartialMatch(re2::StringPiece(page.data(), page.size()), *section_pattern, &section)) return {};

    std::vector<std::string> headers;
    for (const std::string& raw : all_captures(section, *header_pattern)) {
        std::string header(trim(strip_html(raw)));
        if (!header.empty()) headers.push_back(std::move(header));
    }
    const std::vector<std::string> bodies = all_captures(section, *body_pattern);
    if (headers.empty() && bodies.empty()) return {};

    std::string html;
    // With 3 headers and 2 bodies, 2 entries are made. Without headers the bodies stand alone;
    // headers without bodies give an empty text.
    const std::size_t pairs = std::min(headers.size(), bodies.size());
    if (pairs > 0) {
        // Headers arrive entity-escaped twice; strip_html decoded one level, this decodes the second.
        for (std::size_t i = 0; i < pairs; ++i) {
            std::string header = headers[i];
            // The ampersand goes first: "&amp;lt;" becomes "&lt;" here and "<" in the next step.
            detail::replace_all(header, "&amp;", "&");
            detail::replace_all(header, "&lt;", "<");
            detail::replace_all(header, "&gt;", ">");
            html += "<b>" + header + "</b><br>" + bodies[i] + "<br><br>";
        }
    } else {
        for (const std::string& body : bodies) html += body + "<br><br>";
    }
    html = detail::remove_matches(html, *link_paragraph);
    html = detail::remove_matches(html, *biography_paragraph);
    return trim_jewish_history_text(trim(html));
}

std::string trim_jewish_history_text(std::string_view text) {
    static const auto pattern = detail::compile_pattern(R"re((?i)text\s+and\s+links\s+for)re");
    std::string out(text);
    re2::RE2::GlobalReplace(&out, *pattern, "entries for");
    return out;
}

std::string filter_jewish_history_fallback(std::string_view text) {
    static constexpr std::array<std::string_view, 4> navigation_labels{
        "jewish quizzes", "specialty sites:", "chabad locator", "ask the rabbi"};
    // The labels are written in lower case, so the text must be lowered to match them.
    const std::string lower = ascii_lower(text);
    const auto labels = std::count_if(navigation_labels.begin(), navigation_labels.end(),
                                      [&](std::string_view label) { return lower.find(label) != std::string::npos; });
    // Different labels are counted, not repeats: a text that says "Ask the Rabbi" three times
    // counts 1 and is not discarded.
    if (labels >= 2) {
        log::warn(log_target, "discarding Chabad page navigation found in Jewish History content");
        return {};
    }

    std::vector<std::string_view> kept;
    for (const std::string_view line : split_lines(text)) {
        const std::string_view t = trim(line);
        if (!t.empty()) {
            if (t.starts_with("Link:") || t.starts_with("Links:") || t.starts_with("קישור:") ||
                t.starts_with("קישורים:"))
                continue;
            const std::string t_lower = ascii_lower(t);
            if (t_lower.starts_with("read a biography:") || t_lower.starts_with("read more:")) continue;
        }
        // The untrimmed line is kept, and blank lines too, so indentation and paragraph breaks
        // inside the text survive.
        kept.push_back(line);
    }
    return trim_jewish_history_text(trim(join_lines(kept)));
}

}  // namespace merovan
