/*
 * Prepares patterns for RE2 and applies them or plain replacements to texts. compile_pattern
 * passes each pattern through widen_white_space first, so a compiled pattern treats `\s` as
 * Unicode white space.
 */
#include "content/text_pattern.hpp"

#include <re2/re2.h>

#include <utility>

namespace merovan::detail {
namespace {

// The 25 White_Space code points, as the inside of a character class.
constexpr std::string_view white_space_members =
    "\\t\\n\\x{0B}\\f\\r \\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}";

}  // namespace

// Walks the pattern once and remembers whether it is inside a character class, because `\s` needs
// its own brackets outside a class and must not get them inside: `\s+` becomes `[...]+`, while
// `[\s,]` becomes `[...,]`.
std::string widen_white_space(std::string_view pattern) {
    std::string out;
    bool in_class = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // An escape is consumed as a pair. So `\[` and `\]` do not change in_class, and in `\\s`
        // the "s" stays a plain letter. `\S` is passed on unchanged.
        if (c == '\\' && i + 1 < pattern.size()) {
            const char next = pattern[++i];
            if (next == 's') {
                if (in_class) {
                    out += white_space_members;
                } else {
                    out += '[';
                    out += white_space_members;
                    out += ']';
                }
            } else {
                out += c;
                out += next;
            }
            continue;
        }
        if (c == '[' && !in_class) {
            in_class = true;
            out += c;
            // A "]" right after "[" or "[^" is a member, not the end of the class.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^') out += pattern[++i];
            if (i + 1 < pattern.size() && pattern[i + 1] == ']') out += pattern[++i];
            continue;
        }
        if (c == ']' && in_class) in_class = false;
        out += c;
    }
    return out;
}

std::unique_ptr<const re2::RE2> compile_pattern(std::string_view pattern) {
    re2::RE2::Options options;
    options.set_log_errors(false);
    const std::string widened = widen_white_space(pattern);
    // RE2 keeps its own copy of the pattern, so `widened` may end with this function.
    return std::make_unique<const re2::RE2>(re2::StringPiece(widened.data(), widened.size()), options);
}

std::string remove_matches(std::string_view text, const re2::RE2& pattern) {
    std::string out(text);
    re2::RE2::GlobalReplace(&out, pattern, "");
    return out;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    // Built anew rather than replaced in place: one pass, and no overlapping copies in the string.
    std::string out;
    std::size_t pos = 0;
    // The search goes on behind each hit: "aaa" with "aa" replaced by "b" gives "ba". `text` stays
    // untouched until the end, so `from` and `to` may be views into it.
    for (std::size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, pos)) {
        out.append(text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    // `from` is not empty, so a hit always moves `pos` past 0; 0 means no hit and `text` stays as
    // it is.
    if (pos == 0) return;
    out.append(text, pos);
    text = std::move(out);
}

}  // namespace merovan::detail
