#pragma once
// The board's remote-management credential (`board_token`) never reaches an error display. A reading
// error quotes the line it is about, and its message may quote the value at its span; when that is
// the credential, its bytes are shown as "*".
//
// The credential is found by a lenient scan of the text (toml_written_values.hpp), so also in a text
// that does not parse: any value written under a key named board_token (the name compared after
// unescaping, at any depth), and the fifth element of the array form of `remote_management`. Only
// its bytes change, one "*" per byte and line breaks kept, so the rest of the line, the message and
// the caret stay as they were.

#include "toml/toml_read_error.hpp"

#include <string_view>
#include <vector>

namespace merovan {

/// Where the credential's value is written in a configuration text: a string's bytes between its
/// quotes, any other value's whole text.
std::vector<ByteSpan> find_credential_values(std::string_view text);

/// Masks the credential in an error of reading `text` (whose quoted line has been taken from it): its
/// bytes in the quoted line, and, when the error's span falls on them, the quotations of the message.
void hide_credential(TomlReadError& error, std::string_view text);

}  // namespace merovan
