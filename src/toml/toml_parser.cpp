// The document structure of the TOML reader: lines, table headers, key/value pairs, arrays and
// inline tables, and the rules that decide what may still be added to a table.
//
// The tree is built in an arena of nodes addressed by index (a table's children in a std::map, so
// they come out in ascending byte order of their keys), then turned into the public Value tree.
//
// What may add keys to a table, by how the table came to be:
//
//   origin        | key/value lines of  | dotted keys walk   | a [header] naming  | a deeper [header]
//                 | its own section     | into it            | it                 | walks through it
//   --------------+---------------------+--------------------+--------------------+------------------
//   header        | yes                 | no                 | no (defined twice) | yes
//   implicit      | -                   | no                 | yes, once          | yes
//   dotted        | -                   | yes (same section) | no                 | yes
//   inline table  | -                   | no                 | no                 | no
//
// An array made by [[header]] takes further [[header]] elements, and deeper headers walk into its
// last element; an array written as a value ([...]) is closed like an inline table.

#include "common/utf8.hpp"
#include "toml/toml_document.hpp"
#include "toml/toml_scanner.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace merovan::toml {

namespace {

using detail::KeyPart;

/// Tables and arrays may nest this deep below the root table (tables of tables, arrays of arrays,
/// and mixes). The cap bounds the recursion of the reader and of everything that walks its tree.
constexpr std::size_t max_depth = 128;

enum class Origin : std::uint8_t { header, implicit, dotted, literal, table_array, scalar };

struct Child {
    std::size_t node = 0;
    ByteSpan key_span;
};

struct Node {
    Value value;  // kind and span; the whole value for scalars
    Origin origin = Origin::scalar;
    std::size_t depth = 0;
    std::map<std::string, Child> children;  // tables
    std::vector<std::size_t> items;         // arrays
};

/// A key path for messages: parts joined by dots, quoted where a bare key could not spell them
/// (with the escapes of a basic string, so the message stays on one line), cut when very long.
std::string key_path(const std::vector<KeyPart>& parts, std::size_t count) {
    static constexpr std::string_view hex = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < count && out.size() <= 60; ++i) {
        if (i > 0) out += '.';
        const std::string& text = parts[i].text;
        if (!text.empty() && std::all_of(text.begin(), text.end(), detail::is_bare_key_char)) {
            out += text;
            continue;
        }
        out += '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (byte < 0x20 || byte == 0x7F) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            } else {
                out += c;
            }
        }
        out += '"';
    }
    return detail::excerpt(out);
}

std::string describe(const Node& node) {
    switch (node.origin) {
        case Origin::header: return "a table defined by a header";
        case Origin::implicit: return "a table created by a header";
        case Origin::dotted: return "a table defined by dotted keys";
        case Origin::literal: return node.value.kind == Kind::table ? "an inline table" : "an array";
        case Origin::table_array: return "an array of tables";
        case Origin::scalar: break;
    }
    switch (node.value.kind) {
        case Kind::string: return "a string";
        case Kind::integer: return "an integer";
        case Kind::floating: return "a float";
        case Kind::boolean: return "a boolean";
        case Kind::datetime: return "a date-time";
        default: return "a value";
    }
}

// A text in another encoding than UTF-8, as an editor set to Latin-1 or to "Unicode" saves it, said in
// words the owner can act on. A UTF-16 text is named as such: its first byte that is not UTF-8 tells
// nothing, and a quote of its first line would be mostly NUL escapes.
std::optional<TomlReadError> encoding_error(std::string_view text) {
    if (looks_like_utf16(text))
        return TomlReadError{std::string(utf16_text_message), std::nullopt, {}};
    const auto bad = first_invalid_utf8(text);
    if (!bad) return std::nullopt;
    static constexpr std::string_view hex_digits = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(text[*bad]);
    const std::string hex{hex_digits[byte >> 4], hex_digits[byte & 0xFu]};
    return TomlReadError{"byte 0x" + hex + " is not valid UTF-8: save the file as UTF-8", ByteSpan{*bad, *bad + 1}, {}};
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text), scan_(text, text.starts_with("\xEF\xBB\xBF") ? 3 : 0) {}

    std::expected<Value, TomlReadError> run();

private:
    bool parse_line();
    bool parse_header();
    bool parse_key_value(std::size_t table);
    bool parse_value(std::size_t depth, std::size_t& node);
    bool parse_array(std::size_t depth, std::size_t& node);
    bool parse_inline_table(std::size_t depth, std::size_t& node);

    bool open_table(const std::vector<KeyPart>& key, ByteSpan header);
    bool open_table_array_element(const std::vector<KeyPart>& key, ByteSpan header);
    bool walk_header_prefix(const std::vector<KeyPart>& key, std::size_t& table);
    bool insert(std::size_t table, const std::vector<KeyPart>& key, std::size_t value);
    bool check_depth(std::size_t depth, ByteSpan span);
    std::size_t add_node(Kind kind, ByteSpan span, Origin origin, std::size_t depth);
    Value build(std::size_t node);

    std::string_view text_;
    detail::Scanner scan_;
    std::deque<Node> nodes_;   // grows without moving its nodes
    std::size_t section_ = 0;  // the table that key/value lines go to: the last header's, or the root
};

std::expected<Value, TomlReadError> Parser::run() {
    if (auto error = encoding_error(text_)) return std::unexpected(std::move(*error));
    add_node(Kind::table, {0, text_.size()}, Origin::header, 0);
    while (!scan_.at_end()) {
        if (!parse_line()) {
            const auto& error = *scan_.error();
            return std::unexpected(TomlReadError{error.message, error.span, {}});
        }
    }
    return build(0);
}

std::size_t Parser::add_node(Kind kind, ByteSpan span, Origin origin, std::size_t depth) {
    Node node;
    node.value.kind = kind;
    node.value.span = span;
    node.origin = origin;
    node.depth = depth;
    nodes_.push_back(std::move(node));
    return nodes_.size() - 1;
}

bool Parser::check_depth(std::size_t depth, ByteSpan span) {
    if (depth <= max_depth) return true;
    return scan_.fail("nesting deeper than " + std::to_string(max_depth) + " levels", span);
}

// ---------------------------------------------------------------------------------------------
// Lines

bool Parser::parse_line() {
    scan_.skip_blanks();
    if (scan_.at_end()) return true;
    if (scan_.peek() == '#' || scan_.at_line_break()) return scan_.end_line("a comment");
    if (scan_.peek() == '[') return parse_header() && scan_.end_line("a table header");
    return parse_key_value(section_) && scan_.end_line("a value");
}

bool Parser::parse_header() {
    const std::size_t start = scan_.position();
    const bool array = scan_.peek(1) == '[';
    scan_.advance(array ? 2 : 1);
    scan_.skip_blanks();
    std::vector<KeyPart> key;
    if (!scan_.read_key(key)) return false;
    if (scan_.peek() != ']' || (array && scan_.peek(1) != ']')) {
        return scan_.fail_here(std::string(array ? "expected `]]`" : "expected `]`") +
                               " to close the table header, found " + scan_.describe_here());
    }
    scan_.advance(array ? 2 : 1);
    const ByteSpan header{start, scan_.position()};
    return array ? open_table_array_element(key, header) : open_table(key, header);
}

bool Parser::parse_key_value(std::size_t table) {
    std::vector<KeyPart> key;
    if (!scan_.read_key(key)) return false;
    if (scan_.peek() != '=') {
        return scan_.fail_here("expected `=` after the key `" + key_path(key, key.size()) + "`, found " +
                               scan_.describe_here());
    }
    scan_.advance();
    scan_.skip_blanks();
    // The parts before the last name tables, one level each.
    if (!check_depth(nodes_[table].depth + key.size() - 1, {key.front().span.start, key.back().span.end})) {
        return false;
    }
    std::size_t value = 0;
    return parse_value(nodes_[table].depth + key.size(), value) && insert(table, key, value);
}

// ---------------------------------------------------------------------------------------------
// Values

bool Parser::parse_value(std::size_t depth, std::size_t& node) {
    if (scan_.peek() == '[' || scan_.peek() == '{') {
        if (!check_depth(depth, scan_.here())) return false;
        return scan_.peek() == '[' ? parse_array(depth, node) : parse_inline_table(depth, node);
    }
    Value value;
    if (!scan_.read_scalar(value)) return false;
    node = add_node(value.kind, value.span, Origin::scalar, depth);
    nodes_[node].value = std::move(value);
    return true;
}

bool Parser::parse_array(std::size_t depth, std::size_t& node) {
    const std::size_t start = scan_.position();
    const std::size_t array = add_node(Kind::array, {start, start + 1}, Origin::literal, depth);
    scan_.advance();
    for (;;) {
        if (!scan_.skip_blank_lines()) return false;
        if (scan_.peek() == ']') break;
        std::size_t element = 0;
        if (!parse_value(depth + 1, element)) return false;
        nodes_[array].items.push_back(element);
        if (!scan_.skip_blank_lines()) return false;
        if (scan_.peek() == ',') {
            scan_.advance();
            continue;
        }
        if (scan_.peek() == ']') break;
        if (scan_.at_end()) return scan_.fail("unterminated array: missing `]`", {start, start + 1});
        return scan_.fail_here("expected `,` or `]` after an array element, found " + scan_.describe_here());
    }
    scan_.advance();
    nodes_[array].value.span.end = scan_.position();
    node = array;
    return true;
}

bool Parser::parse_inline_table(std::size_t depth, std::size_t& node) {
    const std::size_t start = scan_.position();
    const std::size_t table = add_node(Kind::table, {start, start + 1}, Origin::literal, depth);
    scan_.advance();
    scan_.skip_blanks();
    if (scan_.peek() != '}') {
        for (;;) {
            if (scan_.at_line_break()) return scan_.fail_here("an inline table must be written on one line");
            if (!parse_key_value(table)) return false;
            scan_.skip_blanks();
            if (scan_.peek() == '}') break;
            if (scan_.peek() != ',') {
                if (scan_.at_end()) return scan_.fail("unterminated inline table: missing `}`", {start, start + 1});
                if (scan_.at_line_break()) return scan_.fail_here("an inline table must be written on one line");
                return scan_.fail_here("expected `,` or `}` after a value of an inline table, found " +
                                       scan_.describe_here());
            }
            scan_.advance();
            scan_.skip_blanks();
            if (scan_.peek() == '}') return scan_.fail_here("an inline table cannot end with a comma");
        }
    }
    scan_.advance();
    nodes_[table].value.span.end = scan_.position();
    node = table;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Definition rules

bool Parser::insert(std::size_t table, const std::vector<KeyPart>& key, std::size_t value) {
    for (std::size_t i = 0; i + 1 < key.size(); ++i) {
        const KeyPart& part = key[i];
        const auto found = nodes_[table].children.find(part.text);
        if (found == nodes_[table].children.end()) {
            const std::size_t made = add_node(Kind::table, part.span, Origin::dotted, nodes_[table].depth + 1);
            nodes_[table].children.emplace(part.text, Child{made, part.span});
            table = made;
            continue;
        }
        const Node& existing = nodes_[found->second.node];
        if (existing.origin != Origin::dotted) {
            return scan_.fail("cannot add `" + key_path(key, key.size()) + "`: `" + key_path(key, i + 1) + "` is " +
                                  describe(existing),
                              part.span);
        }
        table = found->second.node;
    }
    const KeyPart& last = key.back();
    if (!nodes_[table].children.emplace(last.text, Child{value, last.span}).second) {
        return scan_.fail("duplicate key `" + key_path(key, key.size()) + "`", last.span);
    }
    return true;
}

bool Parser::walk_header_prefix(const std::vector<KeyPart>& key, std::size_t& table) {
    table = 0;
    for (std::size_t i = 0; i + 1 < key.size(); ++i) {
        const KeyPart& part = key[i];
        const auto found = nodes_[table].children.find(part.text);
        if (found == nodes_[table].children.end()) {
            const std::size_t depth = nodes_[table].depth + 1;
            if (!check_depth(depth, part.span)) return false;
            const std::size_t made = add_node(Kind::table, part.span, Origin::implicit, depth);
            nodes_[table].children.emplace(part.text, Child{made, part.span});
            table = made;
            continue;
        }
        const Node& existing = nodes_[found->second.node];
        if (existing.value.kind == Kind::table && existing.origin != Origin::literal) {
            table = found->second.node;
        } else if (existing.origin == Origin::table_array) {
            table = existing.items.back();
        } else {
            return scan_.fail("cannot define table `" + key_path(key, key.size()) + "`: `" + key_path(key, i + 1) +
                                  "` is " + describe(existing),
                              part.span);
        }
    }
    return true;
}

bool Parser::open_table(const std::vector<KeyPart>& key, ByteSpan header) {
    std::size_t parent = 0;
    if (!walk_header_prefix(key, parent)) return false;
    const KeyPart& last = key.back();
    const auto found = nodes_[parent].children.find(last.text);
    if (found == nodes_[parent].children.end()) {
        const std::size_t depth = nodes_[parent].depth + 1;
        if (!check_depth(depth, last.span)) return false;
        section_ = add_node(Kind::table, header, Origin::header, depth);
        nodes_[parent].children.emplace(last.text, Child{section_, last.span});
        return true;
    }
    Node& existing = nodes_[found->second.node];
    if (existing.origin == Origin::implicit) {
        // Made as the parent of a deeper header: this header is its one definition.
        existing.origin = Origin::header;
        existing.value.span = header;
        found->second.key_span = last.span;
        section_ = found->second.node;
        return true;
    }
    const std::string path = key_path(key, key.size());
    if (existing.origin == Origin::header) return scan_.fail("table `" + path + "` is defined twice", header);
    return scan_.fail("cannot define table `" + path + "`: it is already " + describe(existing), header);
}

bool Parser::open_table_array_element(const std::vector<KeyPart>& key, ByteSpan header) {
    std::size_t parent = 0;
    if (!walk_header_prefix(key, parent)) return false;
    const KeyPart& last = key.back();
    const auto found = nodes_[parent].children.find(last.text);
    std::size_t array = 0;
    if (found == nodes_[parent].children.end()) {
        const std::size_t depth = nodes_[parent].depth + 1;
        if (!check_depth(depth, last.span)) return false;
        array = add_node(Kind::array, header, Origin::table_array, depth);
        nodes_[parent].children.emplace(last.text, Child{array, last.span});
    } else if (nodes_[found->second.node].origin == Origin::table_array) {
        array = found->second.node;
    } else {
        return scan_.fail("cannot add an element to `" + key_path(key, key.size()) + "`: it is " +
                              describe(nodes_[found->second.node]),
                          header);
    }
    const std::size_t depth = nodes_[array].depth + 1;
    if (!check_depth(depth, last.span)) return false;
    section_ = add_node(Kind::table, header, Origin::header, depth);
    nodes_[array].items.push_back(section_);
    return true;
}

// The recursion is bounded by the depth cap.
Value Parser::build(std::size_t index) {
    Node& node = nodes_[index];
    Value value = std::move(node.value);
    value.entries.reserve(node.children.size());
    for (const auto& [key, child] : node.children) {
        value.entries.push_back(Entry{key, child.key_span, build(child.node)});
    }
    value.elements.reserve(node.items.size());
    for (const std::size_t item : node.items) value.elements.push_back(build(item));
    return value;
}

}  // namespace

std::expected<Value, TomlReadError> parse_document(std::string_view text) { return Parser(text).run(); }

const Entry* Value::find(std::string_view key) const {
    const auto found = std::lower_bound(entries.begin(), entries.end(), key,
                                        [](const Entry& entry, std::string_view wanted) { return entry.key < wanted; });
    return found != entries.end() && found->key == key ? &*found : nullptr;
}

}  // namespace merovan::toml
