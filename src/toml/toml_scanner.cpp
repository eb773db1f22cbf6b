/*
 * Reads a TOML text from left to right through one shared position, pos_: blanks, comments, line
 * ends, dotted keys and scalar values. The free functions judge the shape of a token without
 * touching the scanner, while the Scanner methods move pos_ and report failure by returning false.
 * Failures go through fail, which keeps the first error, so a caller has to stop and pass the
 * false on. Strings come out decoded, whereas numbers and date-times are checked, classified and
 * kept as written. The string readers append to their output and expect pos_ on the opening quote.
 */
#include "toml/toml_scanner.hpp"

#include "common/utf8.hpp"

#include <algorithm>
#include <array>

namespace merovan::toml::detail {

namespace {

// A plain range test is safe for a negative char, such as a UTF-8 byte where char is signed;
// std::isdigit is undefined for those.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

/// Control characters TOML refuses in strings and comments: U+0000 to U+001F except tab, and U+007F.
bool is_forbidden_control(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // below 0x20, so non-ASCII text would be refused.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

// Gives the U+XXXX form used in messages, padded to at least four digits: 0x7F yields the digits
// F, 7, 0, 0, which are reversed into U+007F.
std::string code_point_name(char32_t code_point) {
    static constexpr std::string_view hex = "0123456789ABCDEF";
    std::string digits;  // least significant first
    for (char32_t rest = code_point; rest != 0 || digits.size() < 4; rest >>= 4) digits += hex[rest & 0xF];
    std::reverse(digits.begin(), digits.end());
    return "U+" + digits;
}

/// Characters that may make up a number or date-time token; what they spell is checked afterwards.
bool is_token_char(char c) {
    // Letters are needed for hexadecimal digits, exponents, inf, nan and the T and Z of
    // date-times. A comma, bracket, blank or `#` ends the token.
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '+' || c == '-' ||
           c == '.' || c == ':';
}

/// Digits of the given base with single underscores between them ("1_000", not "_1", "1__0" or "1_").
template <typename IsDigit>
bool is_digit_run(std::string_view text, IsDigit is_base_digit) {
    // Requiring a digit at both ends refuses empty text and leading or trailing underscores, and
    // it is what makes the look-ahead in the loop stay in range.
    if (text.empty() || !is_base_digit(text.front()) || !is_base_digit(text.back())) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_') {
            if (!is_base_digit(text[i + 1])) return false;  // the last character is a digit, so i + 1 exists
        } else if (!is_base_digit(text[i])) {
            return false;
        }
    }
    return true;
}

/// A decimal integer without sign: "0", or digits not starting with 0.
bool is_unsigned_decimal(std::string_view text) {
    // "0" and "1_000" pass; "007" and "0_1" are refused for their leading zero.
    return is_digit_run(text, is_digit) && (text == "0" || text.front() != '0');
}

// Drops one sign at most, so "+-1" becomes "-1" and then fails the digit test in the callers.
std::string_view without_sign(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return text;
}

// Reads exactly count digits into out. The position moves only on success, but out may hold a
// partial value after a failure.
bool read_fixed_digits(std::string_view text, std::size_t& at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (!is_digit(c)) return false;
        out = out * 10 + (c - '0');
    }
    at += count;
    return true;
}

// Steps over the expected character if it is next; at the end of the text or on another character,
// the position stays put.
bool read_char(std::string_view text, std::size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

// The month must already be within 1 to 12, since it indexes the table. February has 29 days in
// 2000 and 2024 but 28 in 1900.
int days_in_month(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

/// HH:MM:SS with an optional fraction; a leap second (60) is allowed.
bool read_time(std::string_view text, std::size_t& at) {
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!read_fixed_digits(text, at, 2, hour) || !read_char(text, at, ':') || !read_fixed_digits(text, at, 2, minute) ||
        !read_char(text, at, ':') || !read_fixed_digits(text, at, 2, second)) {
        return false;
    }
    // Two digits can spell up to 99, so the ranges need their own test.
    if (hour > 23 || minute > 59 || second > 60) return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t first = at;
        while (at < text.size() && is_digit(text[at])) ++at;
        // A point needs at least one digit after it: "07:32:00.5" passes and "07:32:00." does not.
        if (at == first) return false;
    }
    return true;
}

}  // namespace

std::string excerpt(std::string_view text) {
    constexpr std::size_t limit = 60;
    if (text.size() <= limit) return std::string(text);
    // text[cut] is the first byte left out. If it is a continuation byte, the cut lies inside a
    // character and moves back to its lead byte: a three-byte character at offsets 59 to 61 is
    // dropped whole, leaving 59 bytes and the dots.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return std::string(text.substr(0, cut)) + "...";
}

// The dot is not included, because read_key uses it to separate the parts of a key.
bool is_bare_key_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// Returns only which of the four kinds the whole text spells; the numbers read are used for range
// checks and then dropped. Anything left over at the end makes the text invalid.
std::optional<DateTimeKind> parse_datetime_text(std::string_view text) {
    std::size_t at = 0;
    // A colon at the third character can only be a time alone, as a date has a year digit there.
    // Such a time takes no offset, so "07:32:00Z" is refused.
    if (text.size() >= 3 && text[2] == ':') {
        if (!read_time(text, at) || at != text.size()) return std::nullopt;
        return DateTimeKind::local_time;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    if (!read_fixed_digits(text, at, 4, year) || !read_char(text, at, '-') || !read_fixed_digits(text, at, 2, month) ||
        !read_char(text, at, '-') || !read_fixed_digits(text, at, 2, day)) {
        return std::nullopt;
    }
    // The order of the tests matters: days_in_month is reached only once the month is known to be
    // valid.
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return std::nullopt;
    if (at == text.size()) return DateTimeKind::local_date;
    // The space is accepted here because read_number_or_datetime can join a date and a time across
    // one.
    if (text[at] != 'T' && text[at] != 't' && text[at] != ' ') return std::nullopt;
    ++at;
    if (!read_time(text, at)) return std::nullopt;
    if (at == text.size()) return DateTimeKind::local_date_time;
    if (text[at] == 'Z' || text[at] == 'z') {
        ++at;
    } else if (text[at] == '+' || text[at] == '-') {
        ++at;
        int hours = 0;
        int minutes = 0;
        if (!read_fixed_digits(text, at, 2, hours) || !read_char(text, at, ':') ||
            !read_fixed_digits(text, at, 2, minutes) || hours > 23 || minutes > 59) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return DateTimeKind::offset_date_time;
}

// Checks spelling only, not size, so an integer too large for any machine type still passes. A
// sign goes with decimals alone: "+0x1F" does not begin with 0, reaches the decimal test and fails
// at the x.
bool is_integer_text(std::string_view text) {
    if (text.size() > 2 && text[0] == '0') {
        const std::string_view digits = text.substr(2);
        switch (text[1]) {
            case 'x': return is_digit_run(digits, is_hex_digit);
            case 'o': return is_digit_run(digits, [](char c) { return c >= '0' && c <= '7'; });
            case 'b': return is_digit_run(digits, [](char c) { return c == '0' || c == '1'; });
            default: break;
        }
    }
    return is_unsigned_decimal(without_sign(text));
}

// For "-6.02e-23" the body is "6.02e-23", the mantissa "6.02" and the exponent "23" once its sign
// is gone. Both sides of a point need digits, so ".5" and "1." are refused.
bool is_float_text(std::string_view text) {
    std::string_view body = without_sign(text);
    if (body == "inf" || body == "nan") return true;
    const std::size_t exponent_at = body.find_first_of("eE");
    std::string_view mantissa = body.substr(0, exponent_at);
    const std::size_t point = mantissa.find('.');
    if (!is_unsigned_decimal(mantissa.substr(0, point))) return false;
    if (point != std::string_view::npos && !is_digit_run(mantissa.substr(point + 1), is_digit)) return false;
    // Without an exponent, the point is what tells a float from an integer: "5" is refused here,
    // while "5.0" passes and "5e3" goes on to the exponent check.
    if (exponent_at == std::string_view::npos) return point != std::string_view::npos;
    // The exponent is a decimal integer that may have leading zeros.
    return is_digit_run(without_sign(body.substr(exponent_at + 1)), is_digit);
}

// ---------------------------------------------------------------------------------------------
// Faults and positions

bool Scanner::fail(std::string message, ByteSpan span) {
    // A later failure does not replace the first one, which lies nearest the cause. The constant
    // false lets callers write `return fail(...)`.
    if (!error_) error_ = SyntaxError{std::move(message), span};
    return false;
}

bool Scanner::fail_here(std::string message) { return fail(std::move(message), here()); }

// The span covers one whole character for the error display, one byte if the bytes there do not
// decode, and is empty at the end of the text.
ByteSpan Scanner::here() const {
    if (at_end()) return {pos_, pos_};
    const auto decoded = decode_utf8_at(text_, pos_);
    return {pos_, pos_ + (decoded ? decoded->length : 1)};
}

// Names what stands at pos_ for "found ..." messages. Characters that would be invisible or break
// the message's line are described in words or by code point instead of being quoted.
std::string Scanner::describe_here() const {
    if (at_end()) return "the end of the text";
    if (at_line_break()) return "a line break";
    const char c = peek();
    // CRLF was already handled as a line break, so a carriage return that gets here stands alone.
    if (c == '\r') return "a carriage return without a line feed";
    if (is_forbidden_control(c)) return code_point_name(static_cast<unsigned char>(c));
    const ByteSpan span = here();
    std::string out = "`";  // built by appending: g++ 12 -O3 warns falsely about "`" + std::string(...)
    out.append(text_.substr(span.start, span.end - span.start));
    out += '`';
    return out;
}

// ---------------------------------------------------------------------------------------------
// Blanks, comments and line breaks

void Scanner::skip_blanks() {
    while (peek() == ' ' || peek() == '\t') advance();
}

// A line break is LF or CRLF. A lone carriage return is not one, and falls to the control
// character checks.
bool Scanner::at_line_break() const { return peek() == '\n' || (peek() == '\r' && peek(1) == '\n'); }

// Succeeds without moving when there is no comment. After one, pos_ rests on the line break, which
// is left for the caller to consume.
bool Scanner::skip_comment() {
    if (peek() != '#') return true;
    advance();
    while (!at_end() && !at_line_break()) {
        if (is_forbidden_control(peek())) {
            return fail_here(describe_here() + " is not allowed in a comment");
        }
        advance();
    }
    return true;
}

// Stops at the first thing that is not a blank, comment or line break. False means a comment held
// a forbidden character.
bool Scanner::skip_blank_lines() {
    for (;;) {
        skip_blanks();
        if (!skip_comment()) return false;
        if (!at_line_break()) return true;
        advance(peek() == '\r' ? 2 : 1);
    }
}

// Finishes a line after a complete item, which `after` names in the message. Trailing blanks and a
// comment are allowed, and the end of the text serves as a line break.
bool Scanner::end_line(std::string_view after) {
    skip_blanks();
    if (!skip_comment()) return false;
    if (at_end()) return true;
    if (at_line_break()) {
        advance(peek() == '\r' ? 2 : 1);
        return true;
    }
    return fail_here("expected a line break after " + std::string(after) + ", found " + describe_here());
}

// ---------------------------------------------------------------------------------------------
// Keys

bool Scanner::read_key(std::vector<KeyPart>& parts) {
    // Blanks around dots are skipped, so `a . "b c"` gives the parts a and b c. After a dot
    // another part is required: `a.` fails in read_key_part. On success pos_ is past any blanks
    // after the key.
    parts.clear();
    for (;;) {
        KeyPart part;
        if (!read_key_part(part)) return false;
        parts.push_back(std::move(part));
        skip_blanks();
        if (peek() != '.') return true;
        advance();
        skip_blanks();
    }
}

// The span includes the quotes of a quoted part, while the text is decoded without them. A quoted
// part may be empty; a bare one needs at least one character.
bool Scanner::read_key_part(KeyPart& part) {
    const std::size_t start = pos_;
    if (peek() == '"') {
        if (!read_basic_string(part.text, false)) return false;
    } else if (peek() == '\'') {
        if (!read_literal_string(part.text, false)) return false;
    } else {
        while (is_bare_key_char(peek())) advance();
        if (pos_ == start) return fail_here("expected a key, found " + describe_here());
        part.text = std::string(text_.substr(start, pos_ - start));
    }
    part.span = {start, pos_};
    return true;
}

// ---------------------------------------------------------------------------------------------
// Strings

bool Scanner::check_string_char(std::string_view what) {
    // Looks at the current character without consuming it; the caller appends it and advances.
    if (!is_forbidden_control(peek())) return true;
    return fail_here(describe_here() + " is not allowed in " + std::string(what));
}

// Expects pos_ on the backslash, appends the decoded character and leaves pos_ after the escape.
// For the one-letter escapes digits stays 0, which selects the short path below the switch.
bool Scanner::read_escape(std::string& out) {
    const std::size_t start = pos_;
    const char kind = peek(1);
    std::size_t digits = 0;
    switch (kind) {
        case 'b': out += '\b'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'f': out += '\f'; break;
        case 'r': out += '\r'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'u': digits = 4; break;
        case 'U': digits = 8; break;
        default: {
            // Moving onto the character after the backslash lets here() measure it, so a
            // multi-byte character is quoted whole. At a line end or control character only the
            // backslash is marked.
            advance();
            if (at_end() || at_line_break() || is_forbidden_control(peek())) {
                return fail("a backslash must start an escape sequence", {start, start + 1});
            }
            const ByteSpan next = here();
            return fail("invalid escape sequence `" + std::string(text_.substr(start, next.end - start)) + "`",
                        {start, next.end});
        }
    }
    if (digits == 0) {
        advance(2);
        return true;
    }
    char32_t code_point = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = peek(2 + i);
        if (!is_hex_digit(c)) {
            return fail("`\\" + std::string(1, kind) + "` must be followed by " + std::to_string(digits) +
                            " hexadecimal digits",
                        {start, std::min(pos_ + 2 + i, text_.size())});
        }
        // Setting bit 0x20 turns an upper-case letter into lower case, so both F and f give 15.
        const int value = is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        code_point = (code_point << 4) | static_cast<char32_t>(value);
    }
    const ByteSpan span{start, start + 2 + digits};
    advance(2 + digits);
    // Surrogates and values above U+10FFFF have no valid UTF-8 form, so they must be refused
    // before append_utf8.
    if ((code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) {
        return fail("escape `" + std::string(text_.substr(span.start, span.end - span.start)) +
                        "` is not a Unicode scalar value",
                    span);
    }
    append_utf8(out, code_point);
    return true;
}

bool Scanner::read_basic_string(std::string& out, bool allow_multi_line) {
    const std::size_t open = pos_;
    // An empty string `""` differs from an opening `"""` only in the third byte. It takes this
    // branch, and the loop meets the closing quote at once.
    if (text_.substr(pos_, 3) != R"(""")") {
        advance();
        for (;;) {
            if (at_end()) return fail("unterminated string: missing closing `\"`", {open, open + 1});
            const char c = peek();
            if (c == '"') {
                advance();
                return true;
            }
            if (c == '\\') {
                if (!read_escape(out)) return false;
                continue;
            }
            // Tested before check_string_char, which would also refuse these characters but with a
            // message that does not point to the missing quote.
            if (c == '\n' || c == '\r') {
                return fail_here("line break in a single-line string: missing closing `\"`");
            }
            if (!check_string_char("a string")) return false;
            out += c;
            advance();
        }
    }
    // Error spans for an unclosed or misplaced string mark its opening delimiter, as the end of
    // the text would tell the reader little.
    if (!allow_multi_line) return fail("a key cannot be a multi-line string", {open, open + 3});
    advance(3);
    if (at_line_break()) advance(peek() == '\r' ? 2 : 1);  // a line break right after the opening is dropped
    for (;;) {
        if (at_end()) return fail("unterminated multi-line string: missing closing `\"\"\"`", {open, open + 3});
        const char c = peek();
        if (c == '"') {
            std::size_t run = 0;
            while (peek(run) == '"') ++run;
            // The whole run is counted before deciding. One or two quotes are content; three to
            // five close the string, with the surplus kept as content, so five quotes add two and
            // end it.
            if (run >= 3) {
                // Up to two quotes may end the content right before the closing delimiter.
                if (run > 5) return fail("too many quotes in a row in a multi-line string", {pos_, pos_ + run});
                out.append(run - 3, '"');
                advance(run);
                return true;
            }
            out.append(run, '"');
            advance(run);
            continue;
        }
        if (c == '\\') {
            // A backslash at the end of a line removes the line break and the white space after it.
            std::size_t after = pos_ + 1;
            while (after < text_.size() && (text_[after] == ' ' || text_[after] == '\t')) ++after;
            // at_line_break looks at pos_, so pos_ is moved past the blanks for the test. If no
            // line break follows, it must go back to the backslash, where read_escape starts.
            const std::size_t saved = pos_;
            pos_ = after;
            if (at_line_break()) {
                while (peek() == ' ' || peek() == '\t' || at_line_break()) advance(peek() == '\r' ? 2 : 1);
                continue;
            }
            pos_ = saved;
            if (!read_escape(out)) return false;
            continue;
        }
        // Must come before check_string_char, which refuses both LF and CR. A carriage return
        // without a line feed is not caught here and is refused there.
        if (at_line_break()) {
            out += '\n';  // a line break in the content reads as a line feed, whatever the file uses
            advance(c == '\r' ? 2 : 1);
            continue;
        }
        if (!check_string_char("a multi-line string")) return false;
        out += c;
        advance();
    }
}

// Has the same structure as read_basic_string but gives the backslash no meaning: it is copied
// like any other character, and no escape can stand for a quote.
bool Scanner::read_literal_string(std::string& out, bool allow_multi_line) {
    const std::size_t open = pos_;
    if (text_.substr(pos_, 3) != "'''") {
        advance();
        for (;;) {
            if (at_end()) return fail("unterminated literal string: missing closing `'`", {open, open + 1});
            const char c = peek();
            if (c == '\'') {
                advance();
                return true;
            }
            if (c == '\n' || c == '\r') {
                return fail_here("line break in a single-line literal string: missing closing `'`");
            }
            if (!check_string_char("a literal string")) return false;
            out += c;
            advance();
        }
    }
    if (!allow_multi_line) return fail("a key cannot be a multi-line string", {open, open + 3});
    advance(3);
    // As in the basic form, a line break right after the opening is not part of the content.
    if (at_line_break()) advance(peek() == '\r' ? 2 : 1);
    for (;;) {
        if (at_end()) return fail("unterminated multi-line literal string: missing closing `'''`", {open, open + 3});
        const char c = peek();
        if (c == '\'') {
            std::size_t run = 0;
            while (peek(run) == '\'') ++run;
            // The same rule for runs as in read_basic_string: four quotes add one to the content
            // and close the string.
            if (run >= 3) {
                if (run > 5) return fail("too many quotes in a row in a multi-line literal string", {pos_, pos_ + run});
                out.append(run - 3, '\'');
                advance(run);
                return true;
            }
            out.append(run, '\'');
            advance(run);
            continue;
        }
        if (at_line_break()) {
            // CRLF is stored as a single line feed, so the value does not depend on the file's
            // line endings.
            out += '\n';
            advance(c == '\r' ? 2 : 1);
            continue;
        }
        if (!check_string_char("a multi-line literal string")) return false;
        out += c;
        advance();
    }
}

// ---------------------------------------------------------------------------------------------
// Scalar values

bool Scanner::read_scalar(Value& value) {
    // The first characters pick the reader, and whatever is neither a string nor a boolean is
    // tried as a number or date-time.
    const std::size_t start = pos_;
    const char c = peek();
    if (c == '"' || c == '\'') {
        value.kind = Kind::string;
        // Both readers append, so value.text has to be empty on entry. Multi-line forms are
        // allowed here, unlike in keys.
        if (!(c == '"' ? read_basic_string(value.text, true) : read_literal_string(value.text, true))) return false;
    } else if (text_.substr(pos_, 4) == "true") {
        value.kind = Kind::boolean;
        value.boolean = true;
        advance(4);
    } else if (text_.substr(pos_, 5) == "false") {
        value.kind = Kind::boolean;
        value.boolean = false;
        advance(5);
    } else if (!read_number_or_datetime(value)) {
        return false;
    }
    // The span runs over the value as written, quotes included. It is set only on success.
    value.span = {start, pos_};
    return true;
}

// Takes the longest run of token characters, then decides by its shape what it is. pos_ moves only
// once the token is accepted, so errors are reported with pos_ still at its start.
bool Scanner::read_number_or_datetime(Value& value) {
    const std::size_t start = pos_;
    std::size_t end = start;
    while (end < text_.size() && is_token_char(text_[end])) ++end;
    if (end == start) return fail_here("expected a value, found " + describe_here());
    // A date and a time may be separated by one space: "1979-05-27 07:32:00".
    if (end - start == 10 && end + 3 < text_.size() && text_[end] == ' ' && is_digit(text_[end + 1]) &&
        is_digit(text_[end + 2]) && text_[end + 3] == ':' &&
        parse_datetime_text(text_.substr(start, 10)) == DateTimeKind::local_date) {
        // Takes in the space and the time after it. This happens only if the ten characters before
        // are a real date: in "1979-13-01 07:32:00" the token stays "1979-13-01", and the error
        // names just the date.
        ++end;
        while (end < text_.size() && is_token_char(text_[end])) ++end;
    }
    const std::string_view token = text_.substr(start, end - start);
    const ByteSpan span{start, end};
    // Four digits or more and a dash: a date, well-formed or not (no number has a dash inside).
    const std::size_t leading_digits = std::min(token.find_first_not_of("0123456789"), token.size());
    const bool date_like = leading_digits >= 4 && leading_digits < token.size() && token[leading_digits] == '-';
    // "1979-05-27" has four digits and then a dash, and "07:32:00" has a colon, so both go to the
    // date-time check. "1e-5" has one leading digit and stays a number.
    if (date_like || token.find(':') != std::string_view::npos) {
        const auto kind = parse_datetime_text(token);
        if (!kind) return fail("invalid date-time `" + excerpt(token) + "`", span);
        value.kind = Kind::datetime;
        value.datetime_kind = *kind;
    } else if (is_integer_text(token)) {
        value.kind = Kind::integer;
    } else if (is_float_text(token)) {
        value.kind = Kind::floating;
    } else if (is_digit(token[0]) || token[0] == '+' || token[0] == '-' || token[0] == '.' ||
               token.starts_with("inf") || token.starts_with("nan")) {
        // A token that starts like a number gets a message about a bad number, as with "007" or
        // "1__0"; a stray word such as "yes" gets the general one below.
        return fail("invalid number `" + excerpt(token) + "`", span);
    } else {
        return fail("expected a value, found `" + excerpt(token) + "`", span);
    }
    // The text keeps its sign, base prefix and underscores, as in "1_000", so code that converts
    // it to a number has to handle them.
    value.text = std::string(token);
    pos_ = end;
    return true;
}

}  // namespace merovan::toml::detail
