#pragma once
// Where the values of a TOML text are written, found in a text that need not be valid TOML.
//
// The syntax reader stops at the first fault; an error display must still know where a secret's value
// stands in the rest of the text (a string with a bad escape, an array with junk after it, a value
// spread over several lines). This scan never fails: it follows table headers, dotted keys, inline
// tables and arrays, compares keys after unescaping them ("board\u005Ftoken" is board_token), reads a
// string up to its closing quotes whatever is inside, and takes anything else up to the next blank,
// comma, bracket, brace or comment as one value. A key's value is found also behind a mistyped
// separator: any run of blanks, "=" and ":" ("key : v", "key == v", "key v"). On a valid text it
// finds every value the syntax reader finds, with the same span.

#include "toml/toml_read_error.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace merovan::toml {

/// One step of the path to a written value: a key, or an array element's position.
struct PathStep {
    std::string key;                   // decoded key text; empty for an element
    std::optional<std::size_t> index;  // an element's 0-based position

    bool operator==(const PathStep&) const = default;
};

/// One value as written.
struct WrittenValue {
    std::span<const PathStep> path;  // from the root: the header's keys, the key's parts, element positions
    ByteSpan span;                   // the whole value with its quotes or brackets; an unterminated one ends
                                     // where the text does (a single-line string: where its line does)
    ByteSpan content;                // a string: the bytes between its quotes; anything else: the span
};

/// Calls `visit` for every value written in the text, an array or inline table after its elements.
/// Nesting deeper than 128 levels is taken as plain text. Linear in the length of the text.
void visit_written_values(std::string_view text, const std::function<void(const WrittenValue&)>& visit);

}  // namespace merovan::toml
