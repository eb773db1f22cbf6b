#pragma once
// JSON text read as it is met, for the shared record reader (config/record_reader.hpp) and for
// generic values; a library reads a reply into its own record with read_record. The rules are those
// of json_reader.hpp.
//
// A Token is one value as the Lexer meets it: a scalar is read whole; an array or an object only by
// its opening bracket, and its elements or members are read on through the Lexer until the closing
// one. Whoever takes a container's token reads it through to the end (or stops at a fault); records,
// lists, skipped members and generic values all do.

#include "config/record_reader.hpp"
#include "json/json_number.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

namespace merovan::json_text {

inline constexpr std::size_t max_depth = 128;

class Lexer;

struct Token {
    Lexer* lexer = nullptr;
    ReadKind kind = ReadKind::null;
    std::size_t start = 0;  // offset of its first byte
    std::size_t end = 0;    // offset after its last byte read so far (a container's closing bracket, once met)
    bool boolean = false;
    std::string text;  // a string's content, escapes decoded
    JsonInteger integer;
    double floating = 0;
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    /// Reads the next value's token, after white space.
    MaybeReadFault read_token(Token& token);
    /// The next element of an array into `child`; false once its closing bracket is read.
    std::expected<bool, ReadFault> next_element(Token& array, Token& child, bool first);
    /// The next member of an object into `key` (its bytes, quotes included, at `key_span`) and `child`;
    /// false once its closing brace is read.
    std::expected<bool, ReadFault> next_member(Token& object, std::string& key, ByteSpan& key_span, Token& child,
                                               bool first);
    /// Reads the rest of a value (a container's elements or members), keeping nothing.
    MaybeReadFault skip(Token& token);
    /// Reads the rest of a value into a generic value.
    MaybeReadFault build(Token& token, nlohmann::json& out);
    /// Refuses anything but white space after the value.
    MaybeReadFault finish();
    /// " at line L column C" for the fault's position (after its span).
    std::string position_text(const ReadFault& fault) const;

private:
    ReadFault fault_at(std::size_t offset, std::string message) const;
    void skip_space();
    MaybeReadFault read_literal(Token& token, std::string_view word, ReadKind kind, bool value);
    MaybeReadFault read_string(std::string& out);
    MaybeReadFault read_escape(std::string& out);
    MaybeReadFault read_hex4(char32_t& unit);
    MaybeReadFault read_number(Token& token);
    void close(Token& container);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;  // arrays and objects open around pos_
};

/// The text form of the shared record reader: members in text order, surplus elements refused.
struct Form {
    using Value = Token;

    static ReadKind kind(Token& t) { return t.kind; }
    static bool boolean(Token& t) { return t.boolean; }
    static std::string text(Token& t) { return std::move(t.text); }
    static JsonInteger integer(Token& t) { return t.integer; }
    static double floating(Token& t) { return t.floating; }
    static std::optional<ByteSpan> span(Token& t) { return ByteSpan{t.start, t.end}; }
    static MaybeReadFault check_number(Token&) { return std::nullopt; }  // a number is checked as it is read
    static MaybeReadFault skip(Token& t) { return t.lexer->skip(t); }
    static MaybeReadFault read_other(Token& t, nlohmann::json& out) { return t.lexer->build(t, out); }

    struct Members {
        Token& object;
        Token child;
        std::string name;
        ByteSpan name_span;
        bool first = true;

        std::expected<bool, ReadFault> advance() {
            auto more = object.lexer->next_member(object, name, name_span, child, first);
            first = false;
            return more;
        }
        std::string_view key() const { return name; }
        ByteSpan key_span() const { return name_span; }
        Token& value() { return child; }
    };
    static Members entries(Token& object) { return Members{object, {}, {}}; }

    struct Elements {
        Token& array;
        Token child;
        bool first = true;

        std::expected<bool, ReadFault> advance() {
            auto more = array.lexer->next_element(array, child, first);
            first = false;
            return more;
        }
        Token& value() { return child; }
        std::expected<std::size_t, ReadFault> skip_rest() {
            std::size_t count = 0;
            for (;;) {
                auto more = advance();
                if (!more || !*more)
                    return more ? std::expected<std::size_t, ReadFault>(count) : std::unexpected(more.error());
                if (auto fault = array.lexer->skip(child)) return std::unexpected(std::move(*fault));
                ++count;
            }
        }
    };
    static Elements elements(Token& array) { return Elements{array, {}}; }

    static constexpr SurplusElements surplus_elements = SurplusElements::refused;
};

/// Reads a text holding one record R, by the rules of json_reader.hpp and the record's description.
template <ConfigRecord R>
std::expected<R, std::string> read_record(std::string_view text, std::size_t max_bytes);

/// The size check before reading: a message when the text is over the cap.
std::optional<std::string> over_cap(std::string_view text, std::size_t max_bytes);

template <ConfigRecord R>
std::expected<R, std::string> read_record(std::string_view text, std::size_t max_bytes) {
    if (auto message = over_cap(text, max_bytes)) return std::unexpected(std::move(*message));
    Lexer lexer(text);
    Token token;
    R record{};
    MaybeReadFault fault = lexer.read_token(token);
    if (!fault) fault = RecordReader<Form>::read_record(token, record);
    if (!fault) fault = lexer.finish();
    if (fault) return std::unexpected(fault->message + lexer.position_text(*fault));
    return record;
}

}  // namespace merovan::json_text
