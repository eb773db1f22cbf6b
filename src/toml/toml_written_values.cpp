/*
 * Walks a TOML text forward with one position and hands each value it meets to a callback,
 * building no document and signalling no fault. The outermost loop takes headers, key lines and
 * junk lines in turn, and values recurse through arrays and inline tables. One path vector is
 * shared by all readers: keys and element positions are added before a value is read and removed
 * or reset afterwards, so a report carries the path of its own value. Each loop has to move the
 * position on every round, since that alone makes the scan end on malformed text.
 */
#include "toml/toml_written_values.hpp"

#include "common/utf8.hpp"

#include <vector>

namespace merovan::toml {
namespace {

// Bounds the recursion of read_value through arrays and inline tables, so that a long run of
// opening brackets cannot exhaust the call stack.
constexpr std::size_t max_depth = 128;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_bare_key_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// Ends a value written without quotes or brackets.
bool ends_plain_value(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ']' || c == '}' || c == '#';
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds the digits in from the left, four bits each: "005F" gives 0x5F. Eight digits just fill the
// 32 bits, and decode_escape passes no more than that.
std::optional<char32_t> hex_value(std::string_view digits) {
    char32_t value = 0;
    for (const char c : digits) {
        const int digit = hex_digit(c);
        if (digit < 0) return std::nullopt;
        value = (value << 4) | static_cast<char32_t>(digit);
    }
    return value;
}

class LenientScan {
public:
    // A leading byte order mark is stepped over by starting at 3 rather than by cutting the text,
    // so reported spans stay offsets into the text as given.
    LenientScan(std::string_view text, const std::function<void(const WrittenValue&)>& visit)
        : text_(text), visit_(visit), pos_(text.starts_with("\xEF\xBB\xBF") ? 3 : 0) {}

    void run() {
        std::vector<PathStep> table;  // the last header's keys
        while (!at_end()) {
            skip_blank_lines();
            if (at_end()) break;
            if (peek() == '[') {
                read_header(table);
                continue;
            }
            const std::size_t before = pos_;
            // Starts again from the header's keys, because the previous line left its own key on
            // the path.
            path_ = table;
            if (read_key()) {
                // Nothing requires the line to end after the value: the next round goes on right
                // behind it, so "a = 1 b = 2" yields both values.
                if (skip_separator()) read_value(0);
            } else if (pos_ == before) {
                skip_to_line_end();  // not a key: a line of junk
            }
        }
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    // A NUL byte in the text looks the same as the end here, so loops that must run to the real
    // end ask at_end() as well.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    bool at_line_end() const { return at_end() || peek() == '\n' || (peek() == '\r' && peek(1) == '\n'); }

    void skip_blanks() {
        while (peek() == ' ' || peek() == '\t') ++pos_;
    }
    void skip_to_line_end() {
        while (!at_end() && peek() != '\n') ++pos_;
    }
    // Blanks, comments and line breaks.
    void skip_blank_lines() {
        for (;;) {
            skip_blanks();
            if (peek() == '#') skip_to_line_end();
            // A carriage return on its own is passed over too, although at_line_end() does not
            // count it as a line end.
            if (at_end() || (peek() != '\n' && peek() != '\r')) return;
            ++pos_;
        }
    }

    void read_header(std::vector<PathStep>& table) {
        ++pos_;
        if (peek() == '[') ++pos_;  // an array of tables: its keys name the table that follows
        skip_blanks();
        path_.clear();
        read_key();
        // "[a.b]" makes the table a, b. For "[[a]]" no element position is added, so values under
        // repeated headers of one array of tables share the same path. An unclosed header still
        // takes effect.
        table = path_;
        while (!at_line_end() && peek() != ']' && peek() != '#') ++pos_;
        while (peek() == ']') ++pos_;
    }

    // After a key: skips what separates it from its value, as written or as mistyped (any run of
    // blanks, "=" and ":", so also "key : v", "key == v" and "key v"), and tells whether a value
    // follows on the line. Without "=" or ":", what follows is the next key when "=" or ":" comes
    // after it ("junk key = v"), not this key's value.
    bool skip_separator() {
        bool marked = false;
        while (peek() == ' ' || peek() == '\t' || peek() == '=' || peek() == ':') {
            marked = marked || peek() == '=' || peek() == ':';
            ++pos_;
        }
        // A value is not looked for on the next line: "key =" followed by a line break has none.
        if (at_line_end() || peek() == '#') return false;
        // On false for a following key, pos_ already stands at that key, and the caller's next
        // round reads it: "junk key = v" gives v the path key.
        return marked || !key_follows();
    }

    // Whether the text at pos_ reads as a (dotted, maybe quoted) key followed by "=" or ":" on its
    // line. Looks ahead only.
    bool key_follows() const {
        std::size_t at = pos_;
        // Past the end this gives a line feed, so the loops below stop there just as they do at a
        // line break.
        const auto here = [&] { return at < text_.size() ? text_[at] : '\n'; };
        for (;;) {
            if (here() == '"' || here() == '\'') {
                const char quote = here();
                ++at;
                while (here() != quote && here() != '\n') {
                    // A backslash directly before a line break is not taken as a pair, which would
                    // carry the look-ahead onto the next line.
                    const bool escape =
                        quote == '"' && here() == '\\' && at + 1 < text_.size() && text_[at + 1] != '\n';
                    at += escape ? 2 : 1;
                }
                if (here() != quote) return false;
                ++at;
            } else {
                const std::size_t start = at;
                while (is_bare_key_char(here())) ++at;
                if (at == start) return false;
            }
            while (here() == ' ' || here() == '\t') ++at;
            if (here() != '.') break;
            ++at;
            while (here() == ' ' || here() == '\t') ++at;
        }
        return here() == '=' || here() == ':';
    }

    // Appends the parts of a (dotted) key to the path; false when no part could be read.
    bool read_key() {
        bool any = false;
        for (;;) {
            std::string part;
            if (peek() == '"' || peek() == '\'') {
                read_quoted_key(part);
            } else {
                const std::size_t start = pos_;
                while (is_bare_key_char(peek())) ++pos_;
                // After a trailing dot, as in "a. = 1", the parts read so far still count as the
                // key.
                if (pos_ == start) return any;
                part = std::string(text_.substr(start, pos_ - start));
            }
            path_.push_back(PathStep{std::move(part), std::nullopt});
            any = true;
            skip_blanks();
            if (peek() != '.') return true;
            ++pos_;
            skip_blanks();
        }
    }

    // A quoted key up to its closing quote or the end of its line, escapes decoded where they are valid.
    void read_quoted_key(std::string& out) {
        const char quote = peek();
        ++pos_;
        while (!at_line_end() && peek() != quote) {
            if (quote == '"' && peek() == '\\') {
                // This moves at least one byte on and never past the line end, since a backslash
                // before a line break is kept as a plain character.
                decode_escape(out);
                continue;
            }
            out += peek();
            ++pos_;
        }
        if (peek() == quote) ++pos_;
    }

    void decode_escape(std::string& out) {
        const char kind = peek(1);
        const std::size_t digits = kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
        if (digits > 0) {
            // The 'u' or 'U' was seen at pos_ + 1, so pos_ + 2 is at most the text's size and
            // substr cannot throw. It may return fewer digits at the end of the text, which the
            // length check below rejects.
            const auto code_point = hex_value(text_.substr(pos_ + 2, digits));
            if (code_point && pos_ + 2 + digits <= text_.size()) {
                append_utf8(out, *code_point);
                pos_ += 2 + digits;
                return;
            }
        }
        static constexpr std::string_view from = "btnfr\"\\";
        static constexpr std::string_view to = "\b\t\n\f\r\"\\";
        // The two tables run in parallel: 'n' is found at index 2 of the first, and index 2 of the
        // second is the line feed.
        if (const auto at = from.find(kind); kind != '\0' && at != std::string_view::npos) {
            out += to[at];
            pos_ += 2;
            return;
        }
        out += '\\';  // not an escape: kept as written
        ++pos_;
    }

    // The path handed over is a view of path_, which changes as the scan goes on, so a visitor
    // that keeps a path must copy its steps.
    void report(ByteSpan span, ByteSpan content) { visit_(WrittenValue{path_, span, content}); }

    // Expects pos_ at the value's first byte. Strings and brackets have their own readers; the
    // rest runs up to the next ending character.
    void read_value(std::size_t depth) {
        const char c = peek();
        if (c == '"' || c == '\'') return read_string(c);
        if ((c == '[' || c == '{') && depth < max_depth) return c == '[' ? read_array(depth) : read_inline_table(depth);
        const std::size_t start = pos_;
        while (!at_end() && !ends_plain_value(peek())) ++pos_;
        // A date and a time may be separated by one space: "1979-05-27 07:32:00".
        if (pos_ - start == 10 && text_[start + 4] == '-' && peek() == ' ' && is_digit(peek(1)) && is_digit(peek(2)) &&
            peek(3) == ':') {
            // Takes the space into the value and reads on, so "1979-05-27 07:32:00" is one span of
            // 19 bytes instead of a date and a stray time.
            ++pos_;
            while (!at_end() && !ends_plain_value(peek())) ++pos_;
        }
        // With an ending character right at the start, as in "key = ,", nothing is reported and
        // pos_ has not moved. The callers have to step on themselves.
        if (pos_ > start) report({start, pos_}, {start, pos_});
    }

    void read_string(char quote) {
        const std::size_t start = pos_;
        const bool basic = quote == '"';
        // An empty string "" has only two quotes in a row and falls through to the single-line
        // case with empty content.
        if (peek(1) == quote && peek(2) == quote) {
            pos_ += 3;
            const std::size_t content_start = pos_;
            while (!at_end()) {
                if (basic && peek() == '\\') {
                    // The escaped character is skipped unseen, so \" cannot close the string. The
                    // limit keeps pos_ inside the text when the backslash is its last byte.
                    pos_ = std::min(pos_ + 2, text_.size());
                    continue;
                }
                if (peek() == quote && peek(1) == quote && peek(2) == quote) {
                    std::size_t run = 3;
                    while (peek(run) == quote) ++run;  // up to two quotes may end the content
                    // The last three quotes of the run close the string and those before them are
                    // content: in """a"""" the run is 4, so the content is a" with one quote.
                    const std::size_t content_end = pos_ + run - 3;
                    pos_ += run;
                    return report({start, pos_}, {content_start, content_end});
                }
                ++pos_;
            }
            return report({start, pos_}, {content_start, pos_});
        }
        ++pos_;
        const std::size_t content_start = pos_;
        while (!at_end() && peek() != '\n' && peek() != quote) {
            // The line break after a backslash is left standing, so an unterminated string still
            // ends with its line.
            const bool escape = basic && peek() == '\\' && peek(1) != '\n' && pos_ + 1 < text_.size();
            pos_ += escape ? 2 : 1;
        }
        if (peek() == quote) {
            ++pos_;
            return report({start, pos_}, {content_start, pos_ - 1});
        }
        std::size_t end = pos_;  // unterminated: the content ends with its line
        // Leaves the carriage return of a CRLF line break out of the value.
        if (end > content_start && text_[end - 1] == '\r') --end;
        report({start, end}, {content_start, end});
    }

    void read_array(std::size_t depth) {
        const std::size_t start = pos_;
        ++pos_;
        std::size_t index = 0;
        while (!at_end()) {
            skip_blank_lines();
            if (at_end()) break;
            if (peek() == ']') {
                ++pos_;
                break;
            }
            if (peek() == ',') {
                ++pos_;
                // Positions count commas, not values: in "[1,,2]" the 2 has index 2, while in "[1
                // 2]" both values have index 0.
                ++index;
                continue;
            }
            const std::size_t before = pos_;
            path_.push_back(PathStep{{}, index});
            read_value(depth + 1);
            path_.pop_back();
            // A stray "}" is such a character; without this step the loop would stay on it
            // forever.
            if (pos_ == before) ++pos_;  // a character no value starts with
        }
        // The element's step is off the path again, so this report carries the array's own path.
        // Without a closing bracket the span runs to the end of the text.
        report({start, pos_}, {start, pos_});
    }

    void read_inline_table(std::size_t depth) {
        const std::size_t start = pos_;
        ++pos_;
        const std::size_t base = path_.size();
        while (!at_end()) {
            skip_blank_lines();
            if (at_end()) break;
            if (peek() == '}') {
                ++pos_;
                break;
            }
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            const std::size_t before = pos_;
            if (read_key() && skip_separator()) read_value(depth + 1);
            // A dotted key adds several steps, so the path is cut back to its length at the
            // table's start rather than by a single pop. This also clears a key that had no value.
            path_.resize(base);
            if (pos_ == before) ++pos_;
        }
        report({start, pos_}, {start, pos_});
    }

    std::string_view text_;
    const std::function<void(const WrittenValue&)>& visit_;
    std::size_t pos_;
    std::vector<PathStep> path_;
};

}  // namespace

// The scan keeps only a reference to the visitor, which suffices because all calls to it are made
// before this function returns.
void visit_written_values(std::string_view text, const std::function<void(const WrittenValue&)>& visit) {
    LenientScan(text, visit).run();
}

}  // namespace merovan::toml
