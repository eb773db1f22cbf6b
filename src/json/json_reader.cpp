/*
 * Reads JSON text in one forward pass over a cursor and a count of open containers that the
 * methods share. read_token takes a scalar whole but only the opening bracket of a container;
 * next_element and next_member then hand out its children one at a time, and skip and build
 * recurse through them. A child container has to be read to its closing bracket before its parent
 * is asked for the next item, because both move the same cursor. The first fault is passed up as a
 * return value and ends the reading; position_text turns its offset into a line and column.
 */
#include "json/json_reader.hpp"

#include "common/decimal_text.hpp"
#include "common/utf8.hpp"
#include "json/json_text_form.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace merovan {
namespace json_text {
namespace {

// std::isspace would also accept vertical tab and form feed, which JSON does not allow between
// values.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is no hex digit; read_hex4 tests for that to refuse it.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The span covers the one byte at the offset. At the end of the text it is empty, because its end
// is clipped to the text's size.
ReadFault Lexer::fault_at(std::size_t offset, std::string message) const {
    return ReadFault{std::move(message), ByteSpan{offset, std::min(offset + 1, text_.size())}};
}

void Lexer::skip_space() {
    while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
}

std::string Lexer::position_text(const ReadFault& fault) const {
    const std::size_t end = std::min(fault.span ? fault.span->end : pos_, text_.size());
    const std::string_view before = text_.substr(0, end);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t line_start = before.rfind('\n');
    const std::size_t column = line_start == std::string_view::npos ? end : end - line_start - 1;
    return " at line " + std::to_string(line) + " column " + std::to_string(column);
}

// A caller may pass the same Token again: the fields of the new kind are overwritten, but the
// others keep what an earlier value left, so kind decides which field may be read.
MaybeReadFault Lexer::read_token(Token& token) {
    skip_space();
    token.lexer = this;
    token.start = pos_;
    token.end = pos_;
    if (pos_ == text_.size()) return fault_at(pos_, "EOF while parsing a value");
    const char c = text_[pos_];
    switch (c) {
        case '[':
        case '{':
            // Counted up before the test, so 128 open containers pass and the 129th is refused.
            // This also bounds the recursion of skip and build.
            if (++depth_ > max_depth) return fault_at(pos_, "recursion limit exceeded");
            token.kind = c == '[' ? ReadKind::array : ReadKind::table;
            token.end = ++pos_;
            return std::nullopt;
        case '"': {
            token.kind = ReadKind::string;
            ++pos_;
            auto fault = read_string(token.text);
            token.end = pos_;
            return fault;
        }
        case 't': return read_literal(token, "true", ReadKind::boolean, true);
        case 'f': return read_literal(token, "false", ReadKind::boolean, false);
        case 'n': return read_literal(token, "null", ReadKind::null, false);
        default:
            if (c == '-' || is_digit(c)) return read_number(token);
            return fault_at(pos_, "expected value");
    }
}

// Compares byte by byte so that the fault falls on the first wrong one: "trux" is refused at the
// x, "tru" at the end of the text. What follows the word is left to the caller.
MaybeReadFault Lexer::read_literal(Token& token, std::string_view word, ReadKind kind, bool value) {
    for (const char expected : word) {
        if (pos_ == text_.size()) return fault_at(pos_, "EOF while parsing a value");
        if (text_[pos_] != expected) return fault_at(pos_, "expected ident");
        ++pos_;
    }
    token.kind = kind;
    token.boolean = value;
    token.end = pos_;
    return std::nullopt;
}

// Entered with the cursor after the opening quote and left with it after the closing one. The
// output is cleared first because callers reuse one string for key after key.
MaybeReadFault Lexer::read_string(std::string& out) {
    out.clear();
    for (;;) {
        const std::size_t run = pos_;
        while (pos_ < text_.size()) {
            // Where char is signed, a byte from 0x80 up would be negative and pass for a control
            // character without this cast.
            const auto byte = static_cast<unsigned char>(text_[pos_]);
            if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80) break;
            ++pos_;
        }
        // Plain ASCII is appended as one run; the byte that ended the run is handled below, and
        // the loop then starts a new run.
        out.append(text_.substr(run, pos_ - run));
        if (pos_ == text_.size()) return fault_at(pos_, "EOF while parsing a string");
        const auto byte = static_cast<unsigned char>(text_[pos_]);
        if (byte == '"') {
            ++pos_;
            return std::nullopt;
        }
        if (byte < 0x20) return fault_at(pos_, "control character (\\u0000-\\u001F) found while parsing a string");
        if (byte >= 0x80) {
            // The bytes are copied as they stand once they have decoded as one whole UTF-8
            // sequence, so the cursor never stops inside a character.
            const auto decoded = decode_utf8_at(text_, pos_);
            if (!decoded) return fault_at(pos_, "invalid unicode code point");
            out.append(text_.substr(pos_, decoded->length));
            pos_ += decoded->length;
            continue;
        }
        ++pos_;  // the backslash
        if (auto fault = read_escape(out)) return fault;
    }
}

// Entered with the cursor after the backslash.
MaybeReadFault Lexer::read_escape(std::string& out) {
    if (pos_ == text_.size()) return fault_at(pos_, "EOF while parsing a string");
    const char c = text_[pos_++];
    switch (c) {
        case '"': out += '"'; return std::nullopt;
        case '\\': out += '\\'; return std::nullopt;
        case '/': out += '/'; return std::nullopt;
        case 'b': out += '\b'; return std::nullopt;
        case 'f': out += '\f'; return std::nullopt;
        case 'n': out += '\n'; return std::nullopt;
        case 'r': out += '\r'; return std::nullopt;
        case 't': out += '\t'; return std::nullopt;
        case 'u': break;
        // The cursor has already passed the refused letter, so the fault points one byte back.
        default: return fault_at(pos_ - 1, "invalid escape");
    }
    char32_t unit = 0;
    if (auto fault = read_hex4(unit)) return fault;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return fault_at(pos_ - 1, "lone trailing surrogate in hex escape");
    // A leading surrogate is half a character and counts only with a trailing one escaped right
    // after it.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (pos_ + 1 < text_.size() && text_[pos_] == '\\' && text_[pos_ + 1] == 'u') {
            pos_ += 2;
            char32_t low = 0;
            if (auto fault = read_hex4(low)) return fault;
            if (low < 0xDC00 || low > 0xDFFF) return fault_at(pos_ - 1, "lone leading surrogate in hex escape");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        } else if (pos_ + 1 >= text_.size()) {
            return fault_at(text_.size(), "EOF while parsing a string");
        } else {
            return fault_at(pos_, "lone leading surrogate in hex escape");
        }
    }
    append_utf8(out, unit);
    return std::nullopt;
}

// Takes exactly four digits, so the result is at most 0xFFFF. On success the cursor is after the
// last digit, which is why read_escape reports a bad surrogate at the cursor less one.
MaybeReadFault Lexer::read_hex4(char32_t& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos_ == text_.size()) return fault_at(pos_, "EOF while parsing a string");
        const int digit = hex_value(text_[pos_]);
        if (digit < 0) return fault_at(pos_, "invalid escape");
        unit = unit * 16 + static_cast<char32_t>(digit);
        ++pos_;
    }
    return std::nullopt;
}

// Checks the grammar before converting, because std::from_chars alone would take forms that JSON
// refuses, such as "01" or "1.". Entered on a minus sign or a digit.
MaybeReadFault Lexer::read_number(Token& token) {
    const std::size_t start = pos_;
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    const auto digits_here = [&] { return pos_ < text_.size() && is_digit(text_[pos_]); };
    const auto invalid = [&] {
        return fault_at(pos_, pos_ == text_.size() ? "EOF while parsing a value" : "invalid number");
    };
    if (!digits_here()) return invalid();
    // A leading zero must be the whole integer part: 0.5 passes, 01 is refused at the 1.
    if (text_[pos_] == '0') {
        ++pos_;
        if (digits_here()) return fault_at(pos_, "invalid number");
    } else {
        while (digits_here()) ++pos_;
    }
    bool integral = true;
    if (pos_ < text_.size() && text_[pos_] == '.') {
        integral = false;
        ++pos_;
        if (!digits_here()) return invalid();
        while (digits_here()) ++pos_;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        integral = false;
        ++pos_;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        if (!digits_here()) return invalid();
        while (digits_here()) ++pos_;
    }
    token.end = pos_;
    const std::string_view number = text_.substr(start, pos_ - start);
    if (integral) {
        std::uint64_t magnitude = 0;
        // The minus sign is stepped over because from_chars does not accept one for an unsigned
        // type.
        const char* first = number.data() + (negative ? 1 : 0);
        const auto [ptr, ec] = std::from_chars(first, number.data() + number.size(), magnitude);
        // -9223372036854775808 has magnitude 2^63 and still fits. -0 is left out because an
        // integer would lose its sign, and 18446744073709551616 overflows; both go on to be read
        // as doubles.
        const bool fits = ec == std::errc{} && (!negative || (magnitude != 0 && magnitude <= (std::uint64_t{1} << 63)));
        if (fits) {
            token.kind = ReadKind::integer;
            token.integer = JsonInteger{negative, magnitude};
            return std::nullopt;
        }
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars gives this one error for too large and too small alike and leaves the value
    // unset, so the text itself has to tell them apart: 1e400 is refused, 1e-400 becomes zero with
    // its sign kept.
    if (ec == std::errc::result_out_of_range) {
        if (decimal_text_overflows(number)) return ReadFault{"number out of range", ByteSpan{start, pos_}};
        value = negative ? -0.0 : 0.0;
    }
    token.kind = ReadKind::floating;
    token.floating = value;
    return std::nullopt;
}

// Entered with the cursor on the closing bracket. Taking the depth down here pairs with the count
// in read_token, so siblings do not add up towards the limit.
void Lexer::close(Token& container) {
    ++pos_;
    --depth_;
    container.end = pos_;
}

// Pass first as true for the first call only: it drops the demand for a comma. The closing bracket
// is tested before that, so "[]" and "[1]" both end here.
std::expected<bool, ReadFault> Lexer::next_element(Token& array, Token& child, bool first) {
    skip_space();
    if (pos_ == text_.size()) return std::unexpected(fault_at(pos_, "EOF while parsing a list"));
    if (text_[pos_] == ']') {
        close(array);
        return false;
    }
    if (!first) {
        if (text_[pos_] != ',') return std::unexpected(fault_at(pos_, "expected `,` or `]`"));
        ++pos_;
        skip_space();
        // Tested here because read_token would only say that a value was expected. A text ending
        // after the comma is left to read_token.
        if (pos_ < text_.size() && text_[pos_] == ']') return std::unexpected(fault_at(pos_, "trailing comma"));
    }
    if (auto fault = read_token(child)) return std::unexpected(std::move(*fault));
    return true;
}

std::expected<bool, ReadFault> Lexer::next_member(Token& object, std::string& key, ByteSpan& key_span, Token& child,
                                                  bool first) {
    skip_space();
    if (pos_ == text_.size()) return std::unexpected(fault_at(pos_, "EOF while parsing an object"));
    if (text_[pos_] == '}') {
        close(object);
        return false;
    }
    if (!first) {
        if (text_[pos_] != ',') return std::unexpected(fault_at(pos_, "expected `,` or `}`"));
        ++pos_;
        skip_space();
        // The bytes below are indexed directly, so the end of the text has to be ruled out again
        // after the white space.
        if (pos_ == text_.size()) return std::unexpected(fault_at(pos_, "EOF while parsing an object"));
        if (text_[pos_] == '}') return std::unexpected(fault_at(pos_, "trailing comma"));
    }
    if (text_[pos_] != '"') return std::unexpected(fault_at(pos_, "key must be a string"));
    // The span starts on the opening quote while the cursor moves past it, as read_string needs:
    // in {"a":1} the key's span is 1 to 4.
    key_span.start = pos_++;
    if (auto fault = read_string(key)) return std::unexpected(std::move(*fault));
    key_span.end = pos_;
    skip_space();
    if (pos_ == text_.size()) return std::unexpected(fault_at(pos_, "EOF while parsing an object"));
    if (text_[pos_] != ':') return std::unexpected(fault_at(pos_, "expected `:`"));
    ++pos_;
    if (auto fault = read_token(child)) return std::unexpected(std::move(*fault));
    return true;
}

// Has to be called right after the container's opening bracket was read. Skipped content goes
// through the same checks as kept content, so a fault inside it is still reported.
MaybeReadFault Lexer::skip(Token& token) {
    if (token.kind != ReadKind::array && token.kind != ReadKind::table) return std::nullopt;
    Token child;
    std::string key;
    ByteSpan key_span;
    for (bool first = true;; first = false) {
        auto more = token.kind == ReadKind::array ? next_element(token, child, first)
                                                  : next_member(token, key, key_span, child, first);
        if (!more) return std::move(more.error());
        if (!*more) return std::nullopt;
        if (auto fault = skip(child)) return fault;
    }
}

MaybeReadFault Lexer::build(Token& token, nlohmann::json& out) {
    switch (token.kind) {
        case ReadKind::null: out = nullptr; return std::nullopt;
        case ReadKind::boolean: out = token.boolean; return std::nullopt;
        case ReadKind::integer:
            // read_number bounds a negative magnitude at 2^63, so to_i64 has a value here. Other
            // integers stay unsigned, which keeps those above the signed range exact.
            if (token.integer.negative)
                out = *token.integer.to_i64();
            else
                out = token.integer.magnitude;
            return std::nullopt;
        case ReadKind::floating: out = token.floating; return std::nullopt;
        case ReadKind::string: out = std::move(token.text); return std::nullopt;
        case ReadKind::array:
        case ReadKind::table: break;
        case ReadKind::datetime: return std::nullopt;  // not in JSON
    }
    const bool array = token.kind == ReadKind::array;
    out = array ? nlohmann::json::array() : nlohmann::json::object();
    Token child;
    std::string key;
    ByteSpan key_span;
    for (bool first = true;; first = false) {
        auto more = array ? next_element(token, child, first) : next_member(token, key, key_span, child, first);
        if (!more) return std::move(more.error());
        if (!*more) return std::nullopt;
        nlohmann::json value;
        if (auto fault = build(child, value)) return fault;
        if (array)
            out.get_ref<nlohmann::json::array_t&>().push_back(std::move(value));
        else
            out.get_ref<nlohmann::json::object_t&>().insert_or_assign(key, std::move(value));  // the last one wins
    }
}

// Call once the top value has been read to its end; "1 2" is refused at the 2.
MaybeReadFault Lexer::finish() {
    skip_space();
    if (pos_ != text_.size()) return fault_at(pos_, "trailing characters");
    return std::nullopt;
}

// A text of exactly max_bytes passes.
std::optional<std::string> over_cap(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return std::nullopt;
    return "JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " + std::to_string(max_bytes) +
           " bytes";
}

}  // namespace json_text

// Each step runs only if the one before found no fault, so the message tells of the first one.
std::expected<nlohmann::json, std::string> parse_json_value(std::string_view text, std::size_t max_bytes) {
    if (auto message = json_text::over_cap(text, max_bytes)) return std::unexpected(std::move(*message));
    json_text::Lexer lexer(text);
    json_text::Token token;
    nlohmann::json value;
    MaybeReadFault fault = lexer.read_token(token);
    if (!fault) fault = lexer.build(token, value);
    if (!fault) fault = lexer.finish();
    if (fault) return std::unexpected(fault->message + lexer.position_text(*fault));
    return value;
}

}  // namespace merovan
