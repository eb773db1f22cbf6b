/*
 * Turns text into a Url with a byte-driven state machine, and writes a Url back as text. parse_url
 * first cleans the input, then Parser::run calls step, which handles one byte according to the
 * current state and may switch to another. Text collects in buffer_ until a delimiter ends the
 * component, and the finished part goes into url_. A state that meets a byte belonging to its
 * successor moves the pointer back, so that the next state reads the same byte again. Relative
 * references fill their gaps from the base, and hosts are handed to parse_url_host.
 */
#include "net/url.hpp"

#include "common/utf8.hpp"
#include "net/percent_encoding.hpp"
#include "net/url_host.hpp"

#include <array>
#include <utility>

namespace merovan {
namespace {

// [SECTION] Schemes and small classes

struct SpecialScheme {
    std::string_view name;
    std::uint16_t port;
};
// The single source for both questions asked about a scheme: whether it is special and which port
// it leaves out. Names must be lower case, since lookups compare exactly and the parser
// lower-cases the scheme before asking.
constexpr std::array<SpecialScheme, 5> special_schemes = {{
    {"http", 80},
    {"https", 443},
    {"ws", 80},
    {"wss", 443},
    {"ftp", 21},
}};

bool is_special_scheme(std::string_view scheme) {
    for (const auto& s : special_schemes) {
        if (s.name == scheme) return true;
    }
    return false;
}

// These helpers take int so that `eof` can be passed straight in; at -1 it is neither a letter nor
// a digit.
bool is_ascii_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(int c) { return c >= '0' && c <= '9'; }
char ascii_lower(int c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// `lower` must already be lower case, because only `text` is folded.
bool equals_ignoring_case(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ascii_lower(text[i]) != lower[i]) return false;
    }
    return true;
}

bool is_single_dot_segment(std::string_view segment) { return segment == "." || equals_ignoring_case(segment, "%2e"); }

// Encoded dots count as dots in either case, so "/a/%2E%2e/b" resolves like "/a/../b" and gives
// "/b".
bool is_double_dot_segment(std::string_view segment) {
    return segment == ".." || equals_ignoring_case(segment, ".%2e") || equals_ignoring_case(segment, "%2e.") ||
           equals_ignoring_case(segment, "%2e%2e");
}

/// Leading and trailing C0 controls and spaces removed, tab and newline removed everywhere,
/// ill-formed UTF-8 replaced by U+FFFD.
std::string preprocess(std::string_view input) {
    std::size_t begin = 0;
    std::size_t end = input.size();
    while (begin < end && static_cast<unsigned char>(input[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(input[end - 1]) <= 0x20) --end;
    std::string out;
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (input[i] != '\t' && input[i] != '\n' && input[i] != '\r') out += input[i];
    }
    // Checked after the removal above, because taking out a tab can join the two halves of a UTF-8
    // sequence.
    if (!is_valid_utf8(out)) out = encode_utf8(decode_utf8(out));
    return out;
}

// [SECTION] The parser state machine

enum class State {
    scheme_start,
    scheme,
    no_scheme,
    special_relative_or_authority,
    path_or_authority,
    relative,
    relative_slash,
    special_authority_slashes,
    special_authority_ignore_slashes,
    authority,
    host,
    port,
    path_start,
    path,
    opaque_path,
    query,
    fragment,
};

constexpr int eof = -1;

// Good for one run: run() moves the result out, and the flags and buffer are not reset. The loop
// in run() adds one to the pointer after each step, so a step that wants its byte read again by
// the next state decrements it, and a step that has already looked at the following byte
// increments it.
class Parser {
public:
    Parser(std::string input, const Url* base) : input_(std::move(input)), base_(base) {}

    std::expected<Url, std::string> run();

private:
    /// The byte at `pointer_`, or `eof` past the end.
    int c() const { return at(pointer_); }
    // The cast to unsigned char keeps bytes from 0x80 up positive, so none of them, nor a NUL in
    // the input, can be mistaken for `eof`.
    int at(std::ptrdiff_t i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= input_.size()) return eof;
        return static_cast<unsigned char>(input_[static_cast<std::size_t>(i)]);
    }
    /// True when the bytes after the current one begin with `prefix`.
    bool remaining_starts_with(std::string_view prefix) const {
        const auto start = static_cast<std::size_t>(pointer_ + 1);
        // The length test comes first because substr throws when its start lies past the end,
        // which happens when the pointer is already at the end.
        return start <= input_.size() && std::string_view(input_).substr(start).starts_with(prefix);
    }
    // Depends on url_.scheme, so the answer is false until a scheme has been stored there.
    bool special() const { return is_special_scheme(url_.scheme); }
    /// "\" ends a component only in special URLs.
    bool is_special_backslash(int ch) const { return ch == '\\' && special(); }

    // An empty path stays empty, so surplus ".." segments stop at the root: "/../../a" gives "/a".
    void shorten_path() {
        if (!url_.path_segments.empty()) url_.path_segments.pop_back();
    }
    void copy_base_authority() {
        url_.username = base_->username;
        url_.password = base_->password;
        url_.host = base_->host;
        url_.port = base_->port;
    }

    // Each step handles the byte at the pointer; an error string means the URL is refused.
    std::optional<std::string> step();
    std::optional<std::string> step_scheme();
    std::optional<std::string> step_no_scheme();
    std::optional<std::string> step_relative();
    std::optional<std::string> step_authority();
    std::optional<std::string> step_host();
    std::optional<std::string> step_port();
    std::optional<std::string> step_path();

    std::string input_;
    // Not owned, and null for an absolute parse; it must stay alive until run() returns.
    const Url* base_;
    Url url_;
    State state_ = State::scheme_start;
    // Signed because it rests at -1 when a step wants the first byte read again; the loop then
    // brings it back to 0.
    std::ptrdiff_t pointer_ = 0;
    // Shared by the scheme, authority, host, port, path and query states. Each has to empty it
    // before handing over, or its text would leak into the next component.
    std::string buffer_;
    bool at_sign_seen_ = false;
    bool inside_brackets_ = false;
    // Stays set across a later "@", so the text between the two signs is still added to the
    // password.
    bool password_token_seen_ = false;
};

std::expected<Url, std::string> Parser::run() {
    for (;; ++pointer_) {
        if (auto error = step()) return std::unexpected(std::move(*error));
        if (pointer_ >= static_cast<std::ptrdiff_t>(input_.size())) break;
    }
    // Credentials copied from a base that a caller filled in by hand can hold an empty password;
    // here it becomes absent.
    if (url_.password && url_.password->empty()) url_.password.reset();
    return std::move(url_);
}

std::optional<std::string> Parser::step() {
    const int ch = c();
    switch (state_) {
        case State::scheme_start:
            if (is_ascii_alpha(ch)) {
                buffer_ += ascii_lower(ch);
                state_ = State::scheme;
            } else {
                state_ = State::no_scheme;
                --pointer_;
            }
            return std::nullopt;
        case State::scheme: return step_scheme();
        case State::no_scheme: return step_no_scheme();
        case State::special_relative_or_authority:
            if (ch == '/' && remaining_starts_with("/")) {
                state_ = State::special_authority_ignore_slashes;
                ++pointer_;
            } else {
                state_ = State::relative;
                --pointer_;
            }
            return std::nullopt;
        case State::path_or_authority:
            if (ch == '/') {
                state_ = State::authority;
            } else {
                state_ = State::path;
                --pointer_;
            }
            return std::nullopt;
        case State::relative: return step_relative();
        case State::relative_slash:
            if (special() && (ch == '/' || ch == '\\')) {
                state_ = State::special_authority_ignore_slashes;
            } else if (ch == '/') {
                state_ = State::authority;
            } else {
                copy_base_authority();
                state_ = State::path;
                --pointer_;
            }
            return std::nullopt;
        case State::special_authority_slashes:
            state_ = State::special_authority_ignore_slashes;
            if (ch == '/' && remaining_starts_with("/")) {
                ++pointer_;
            } else {
                --pointer_;
            }
            return std::nullopt;
        case State::special_authority_ignore_slashes:
            if (ch != '/' && ch != '\\') {
                state_ = State::authority;
                --pointer_;
            }
            return std::nullopt;
        case State::authority: return step_authority();
        case State::host: return step_host();
        case State::port: return step_port();
        case State::path_start:
            if (special()) {
                state_ = State::path;
                if (ch != '/' && ch != '\\') --pointer_;
            } else if (ch == '?') {
                url_.query.emplace();
                state_ = State::query;
            } else if (ch == '#') {
                url_.fragment.emplace();
                state_ = State::fragment;
            } else if (ch != eof) {
                state_ = State::path;
                if (ch != '/') --pointer_;
            }
            return std::nullopt;
        case State::path: return step_path();
        case State::opaque_path:
            if (ch == '?') {
                url_.query.emplace();
                state_ = State::query;
            } else if (ch == '#') {
                url_.fragment.emplace();
                state_ = State::fragment;
            } else if (ch == ' ') {
                // A space right before the query or fragment would be lost as trailing space when the
                // URL is cut there, so it is kept encoded.
                const int next = at(pointer_ + 1);
                url_.path_segments.front() += next == '?' || next == '#' ? "%20" : " ";
            } else if (ch != eof) {
                const char byte = static_cast<char>(ch);
                // Encoding one byte at a time works for multi-byte characters too, since
                // percent-encoding is defined on the single bytes of their UTF-8 form.
                append_percent_encoded(url_.path_segments.front(), std::string_view(&byte, 1),
                                       PercentEncodeSet::c0_control);
            }
            return std::nullopt;
        case State::query:
            if (ch == '#' || ch == eof) {
                // The whole query is encoded at once when it ends, with a set chosen by the
                // scheme. `url_.query` must hold a value by now, which is why every switch to this
                // state calls emplace() first; that also discards a query taken from the base.
                const auto set = special() ? PercentEncodeSet::special_query : PercentEncodeSet::query;
                append_percent_encoded(*url_.query, buffer_, set);
                buffer_.clear();
                if (ch == '#') {
                    url_.fragment.emplace();
                    state_ = State::fragment;
                }
            } else {
                buffer_ += static_cast<char>(ch);
            }
            return std::nullopt;
        case State::fragment:
            if (ch != eof) {
                const char byte = static_cast<char>(ch);
                append_percent_encoded(*url_.fragment, std::string_view(&byte, 1), PercentEncodeSet::fragment);
            }
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> Parser::step_scheme() {
    const int ch = c();
    if (is_ascii_alpha(ch) || is_ascii_digit(ch) || ch == '+' || ch == '-' || ch == '.') {
        buffer_ += ascii_lower(ch);
        return std::nullopt;
    }
    if (ch != ':') {
        // Not a scheme after all: read the whole input again as a relative reference.
        buffer_.clear();
        state_ = State::no_scheme;
        pointer_ = -1;
        return std::nullopt;
    }
    url_.scheme = std::exchange(buffer_, {});
    if (url_.scheme == "file") return "file URLs are not supported";
    // The scheme has to be stored before this test, since special() reads it.
    if (special() && base_ != nullptr && base_->scheme == url_.scheme) {
        state_ = State::special_relative_or_authority;
    } else if (special()) {
        state_ = State::special_authority_slashes;
    } else if (remaining_starts_with("/")) {
        state_ = State::path_or_authority;
        // Steps onto the "/" just seen, and the loop then moves past it.
        ++pointer_;
    } else {
        url_.opaque_path = true;
        // Creates the one element that the opaque_path state appends to through front(); without
        // it that call would act on an empty vector.
        url_.path_segments.assign(1, std::string());
        state_ = State::opaque_path;
    }
    return std::nullopt;
}

std::optional<std::string> Parser::step_no_scheme() {
    const int ch = c();
    // A base with an opaque path has no segments to resolve against, so against "mailto:x" only a
    // fragment such as "#top" is accepted.
    if (base_ == nullptr || (base_->opaque_path && ch != '#')) return "relative URL without a usable base";
    if (base_->opaque_path) {
        url_.scheme = base_->scheme;
        url_.path_segments = base_->path_segments;
        url_.opaque_path = true;
        url_.query = base_->query;
        url_.fragment.emplace();
        state_ = State::fragment;
        return std::nullopt;
    }
    // parse_url never returns a file URL, so such a base can only be a Url that was filled in
    // directly.
    if (base_->scheme == "file") return "file URLs are not supported";
    state_ = State::relative;
    --pointer_;
    return std::nullopt;
}

std::optional<std::string> Parser::step_relative() {
    const int ch = c();
    // Must come before the backslash test, which asks whether url_.scheme is special.
    url_.scheme = base_->scheme;
    if (ch == '/' || is_special_backslash(ch)) {
        state_ = State::relative_slash;
        return std::nullopt;
    }
    // Starts from the whole base except its fragment, and the branches below take away what the
    // reference replaces. An empty reference takes none of them and yields the base without its
    // fragment.
    copy_base_authority();
    url_.path_segments = base_->path_segments;
    url_.query = base_->query;
    if (ch == '?') {
        url_.query.emplace();
        state_ = State::query;
    } else if (ch == '#') {
        url_.fragment.emplace();
        state_ = State::fragment;
    } else if (ch != eof) {
        url_.query.reset();
        shorten_path();
        state_ = State::path;
        --pointer_;
    }
    return std::nullopt;
}

std::optional<std::string> Parser::step_authority() {
    const int ch = c();
    if (ch == '@') {
        // The "@" that came before was not the last one, so it belongs to the credentials and is
        // put back in encoded form ahead of the text that followed it.
        if (at_sign_seen_) buffer_.insert(0, "%40");
        at_sign_seen_ = true;
        for (std::size_t i = 0; i < buffer_.size(); ++i) {
            // Only the first ":" separates the name from the password; later ones are part of the
            // password.
            if (buffer_[i] == ':' && !password_token_seen_) {
                password_token_seen_ = true;
                continue;
            }
            const std::string_view byte(&buffer_[i], 1);
            if (password_token_seen_) {
                if (!url_.password) url_.password.emplace();
                append_percent_encoded(*url_.password, byte, PercentEncodeSet::userinfo);
            } else {
                append_percent_encoded(url_.username, byte, PercentEncodeSet::userinfo);
            }
        }
        buffer_.clear();
    } else if (ch == eof || ch == '/' || ch == '?' || ch == '#' || is_special_backslash(ch)) {
        // An authority that is empty without any "@" passes here and is judged by the host state,
        // which allows it for non-special schemes.
        if (at_sign_seen_ && buffer_.empty()) return "missing host after credentials";
        pointer_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
        buffer_.clear();
        state_ = State::host;
    } else {
        buffer_ += static_cast<char>(ch);
    }
    return std::nullopt;
}

std::optional<std::string> Parser::step_host() {
    const int ch = c();
    // Inside brackets a colon is part of an IPv6 address, so in "[::1]:80" only the last colon
    // starts the port.
    if (ch == ':' && !inside_brackets_) {
        if (buffer_.empty()) return "missing host";
        auto host = parse_url_host(buffer_, special());
        if (!host) return host.error();
        url_.host = std::move(*host);
        buffer_.clear();
        state_ = State::port;
    } else if (ch == eof || ch == '/' || ch == '?' || ch == '#' || is_special_backslash(ch)) {
        --pointer_;
        if (special() && buffer_.empty()) return "missing host";
        auto host = parse_url_host(buffer_, special());
        if (!host) return host.error();
        url_.host = std::move(*host);
        buffer_.clear();
        state_ = State::path_start;
    } else {
        if (ch == '[') inside_brackets_ = true;
        if (ch == ']') inside_brackets_ = false;
        buffer_ += static_cast<char>(ch);
    }
    return std::nullopt;
}

std::optional<std::string> Parser::step_port() {
    const int ch = c();
    if (is_ascii_digit(ch)) {
        buffer_ += static_cast<char>(ch);
        return std::nullopt;
    }
    if (ch != eof && ch != '/' && ch != '?' && ch != '#' && !is_special_backslash(ch)) return "invalid port";
    if (!buffer_.empty()) {
        std::uint32_t port = 0;
        for (const char digit : buffer_) {
            port = port * 10 + static_cast<std::uint32_t>(digit - '0');
            // Tested after each digit, so the value is at most 65535 before the next
            // multiplication and cannot overflow however many digits follow. Leading zeros do no
            // harm: "00080" is 80.
            if (port > 65535) return "port out of range";
        }
        // For a non-special scheme default_port returns nothing, which never equals a number, so
        // the port is kept. A lone ":" leaves the buffer empty and skips this block, so the port
        // stays absent.
        if (default_port(url_.scheme) == port) {
            url_.port.reset();
        } else {
            url_.port = static_cast<std::uint16_t>(port);
        }
        buffer_.clear();
    }
    // path_start has to see the delimiter itself, as it may be "?" or "#".
    state_ = State::path_start;
    --pointer_;
    return std::nullopt;
}

std::optional<std::string> Parser::step_path() {
    const int ch = c();
    const bool slash = ch == '/' || is_special_backslash(ch);
    if (ch == eof || slash || ch == '?' || ch == '#') {
        // A dot segment at the end of the path leaves an empty segment behind, which keeps the
        // final slash: "/a/b/.." gives "/a/". When a slash follows, nothing is added because the
        // next segment comes anyway: "/a/../b" gives "/b".
        if (is_double_dot_segment(buffer_)) {
            shorten_path();
            if (!slash) url_.path_segments.emplace_back();
        } else if (is_single_dot_segment(buffer_)) {
            if (!slash) url_.path_segments.emplace_back();
        } else {
            url_.path_segments.push_back(buffer_);
        }
        buffer_.clear();
        if (ch == '?') {
            url_.query.emplace();
            state_ = State::query;
        } else if (ch == '#') {
            url_.fragment.emplace();
            state_ = State::fragment;
        }
    } else {
        const char byte = static_cast<char>(ch);
        append_percent_encoded(buffer_, std::string_view(&byte, 1), PercentEncodeSet::path);
    }
    return std::nullopt;
}

}  // namespace

// [SECTION] Url

std::optional<std::uint16_t> default_port(std::string_view scheme) {
    for (const auto& s : special_schemes) {
        if (s.name == scheme) return s.port;
    }
    return std::nullopt;
}

bool Url::is_special() const { return is_special_scheme(scheme); }

std::string Url::path() const {
    if (opaque_path) return path_segments.empty() ? std::string() : path_segments.front();
    std::string out;
    for (const auto& segment : path_segments) {
        out += '/';
        out += segment;
    }
    return out;
}

std::string Url::host_and_port() const {
    if (!host) return {};
    if (!port) return *host;
    return *host + ":" + std::to_string(*port);
}

std::string Url::href() const {
    std::string out = scheme + ":";
    if (host) {
        out += "//";
        if (!username.empty() || password) {
            out += username;
            if (password) out += ":" + *password;
            out += '@';
        }
        out += host_and_port();
    } else if (!opaque_path && path_segments.size() > 1 && path_segments.front().empty()) {
        // Keeps "//" at the start of the path from reading as an authority.
        out += "/.";
    }
    out += path();
    if (query) out += "?" + *query;
    if (fragment) out += "#" + *fragment;
    return out;
}

std::string Url::origin() const {
    if (!is_special() || !host) return "null";
    return scheme + "://" + host_and_port();
}

std::expected<Url, std::string> parse_url(std::string_view input) { return Parser(preprocess(input), nullptr).run(); }

// `base` is only read while this call runs; the result holds copies of whatever it takes from it.
std::expected<Url, std::string> parse_url(std::string_view input, const Url& base) {
    return Parser(preprocess(input), &base).run();
}

}  // namespace merovan
