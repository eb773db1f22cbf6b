/*
 * Turns a typed address into one that can be played, or into an error text. The address is checked
 * for control characters, then resolve_address picks the first route that fits: HLS as it stands,
 * YouTube through yt-dlp, Kotel to a fixed playlist, StreamVu through two web lookups. Every step
 * returns std::expected, so the first failure ends the route with a text of its own. The functions
 * that read replies take plain text and do no I/O, apart from the process and network calls that
 * feed them.
 */
#include "streams/stream_resolution.hpp"

#include "common/escaped_text.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "json/json_reader.hpp"
#include "net/http_client.hpp"
#include "process/run_process.hpp"

#include <nlohmann/json.hpp>

#include <vector>

namespace merovan {
namespace {

// Changes A to Z only, whatever the locale, so the bytes of multi-byte UTF-8 characters and the
// length stay as they were.
std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// `prefix` must already be lower case, since only `text` is lowered.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && ascii_lower(text.substr(0, prefix.size())) == prefix;
}

/// Bytes as text: invalid UTF-8 replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes) { return encode_utf8(decode_utf8(bytes)); }

/// The JSON object of a reply (the board's strict reader, 4 MiB at most), or the reader's error text.
std::expected<nlohmann::json, std::string> parse_object(std::string_view body) {
    auto value = parse_json_value(body, max_reply_bytes);
    if (!value) return std::unexpected(value.error());
    // Valid JSON that is an array or a plain value stops here, so string_member can rely on
    // getting an object.
    if (!value->is_object()) return std::unexpected(std::string("expected a JSON object"));
    return std::move(*value);
}

/// A string member; its absence (or another type) is the reader's error.
std::expected<std::string, std::string> string_member(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    // An absent member and one of another type get different texts; a member that is null counts
    // as "not a string".
    if (found == object.end()) return std::unexpected("missing field `" + std::string(name) + "`");
    if (!found->is_string()) return std::unexpected("field `" + std::string(name) + "` is not a string");
    return found->get<std::string>();
}

std::expected<std::string, std::string> resolve_with_yt_dlp(std::string_view address, const StreamServices& services) {
    const std::vector<std::string> version{"--version"};
    // Asked first, so that a missing program yields the install hint instead of a start failure.
    if (!program_answers("yt-dlp", version, services.search_path, services.probe_deadline))
        return std::unexpected(std::string("yt-dlp not found. Install with: sudo apt-get install -y yt-dlp"));

    RunOptions run;
    run.search_path = services.search_path;
    run.deadline = services.yt_dlp_deadline;
    // "--" so that an address beginning with "-" is never read as an option.
    const std::vector<std::string> args{"-g", "--no-playlist", "--no-warnings", "--", std::string(address)};
    const auto result = run_process("yt-dlp", args, run);
    if (!result) return std::unexpected("yt-dlp failed to start: " + result.error());
    // Checked before the output is read, so a run that hit the deadline is reported as such and
    // not by its exit status. The limit is rounded up to whole seconds: 1500 ms reads as "2 s".
    if (result->timed_out)
        return std::unexpected(
            "yt-dlp timed out after " +
            std::to_string(std::chrono::ceil<std::chrono::seconds>(services.yt_dlp_deadline).count()) + " s");
    return read_yt_dlp_output(result->status, result->standard_output, result->standard_error);
}

/// GET one lookup; the error is the HTTP client's text.
std::expected<std::string, std::string> lookup(HttpClient& client, const std::string& url) {
    auto reply = client.get(url);
    if (!reply) return std::unexpected(reply.error().message());
    return std::move(reply->body);
}

std::expected<std::string, std::string> resolve_with_streamvu(std::string_view address,
                                                              const StreamServices& services) {
    // The id is taken from the address before a client exists, so a malformed link costs no
    // request.
    const auto link_id = streamvu_link_id(address);
    if (!link_id) return std::unexpected(std::string("invalid StreamVu player URL"));

    HttpOptions options;
    options.connect_timeout = services.lookup_timeout;
    options.total_timeout = services.lookup_timeout;
    options.ca_file = services.ca_file;
    HttpClient client(options);

    // The two lookups cannot be swapped or run side by side: the first reply holds the id that the
    // second URL is built from. The prefixes tell which of the two failed, and whether in fetching
    // or in reading.
    const auto link_body = lookup(client, services.streamvu_base + "/links/" + *link_id + ".json");
    if (!link_body) return std::unexpected("link lookup failed: " + link_body.error());
    const auto player_id = read_streamvu_link_reply(*link_body);
    if (!player_id) return std::unexpected("link JSON parse failed: " + player_id.error());

    const auto player_body = lookup(client, services.streamvu_base + "/players/" + *player_id + ".json");
    if (!player_body) return std::unexpected("player lookup failed: " + player_body.error());
    const auto player = read_streamvu_player_reply(*player_body);
    if (!player) return std::unexpected("player JSON parse failed: " + player.error());
    return streamvu_stream_address(*player);
}

std::expected<std::string, std::string> resolve_address(std::string_view address, bool streamvu,
                                                        const StreamServices& services) {
    // Comes first, so an address that already names a playlist skips every lookup, even with
    // `streamvu` set. The test looks anywhere in the address and ignores case, so one ending in
    // ".M3U8?x=1" matches as well.
    if (contains(ascii_lower(address), ".m3u8")) return std::string(address);
    const std::string lowered = ascii_lower(trim(address));
    // The markers are compared with lowered text, so they must be lower case themselves.
    if (contains(lowered, product::youtube_marker) || contains(lowered, product::youtube_short_marker))
        return resolve_with_yt_dlp(trim(address), services);
    // Stands before the `streamvu` test, so a Kotel address gets its fixed playlist without any
    // request, whatever kind is configured.
    if (detect_stream_preset(address) == WebEmbedPreset::kotel) return std::string(product::kotel_hls_address);
    if (streamvu) return resolve_with_streamvu(address, services);
    return std::unexpected(std::string("Inline playback requires HLS (.m3u8), StreamVu link, or YouTube URL."));
}

}  // namespace

// [SECTION] Reading what yt-dlp and the StreamVu viewer service answer

std::expected<std::string, std::string> read_yt_dlp_output(ExitStatus status, std::string_view standard_output,
                                                           std::string_view standard_error) {
    // The exit status decides first: whatever a failed run wrote to standard output is ignored.
    // Its error text is preferred, and the status is named only when that text is blank.
    if (!status.success()) {
        const std::string error(trim(lossy_utf8(standard_error)));
        if (!error.empty()) return std::unexpected("yt-dlp error: " + error);
        return std::unexpected("yt-dlp exited with status " + exit_status_text(status));
    }
    const std::string output = lossy_utf8(standard_output);
    std::size_t begin = 0;
    // Takes the first line that begins with a web scheme and skips blank lines and messages before
    // it; when several addresses are printed, the later ones are not used.
    while (begin < output.size()) {
        std::size_t end = output.find('\n', begin);
        // A last line without a newline still counts: it ends at the output's size, and `begin`
        // then passes that size and ends the loop.
        if (end == std::string::npos) end = output.size();
        std::string_view line(output.data() + begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        if (line.starts_with("http://") || line.starts_with("https://")) return std::string(line);
        begin = end + 1;
    }
    return std::unexpected(std::string("yt-dlp returned no playable stream URL"));
}

std::expected<std::string, std::string> read_streamvu_link_reply(std::string_view body) {
    const auto object = parse_object(body);
    if (!object) return std::unexpected(object.error());
    return string_member(*object, "playeruuid");
}

std::expected<StreamVuPlayer, std::string> read_streamvu_player_reply(std::string_view body) {
    const auto object = parse_object(body);
    if (!object) return std::unexpected(object.error());
    StreamVuPlayer player;
    // Pairing each name with a pointer to its member lets one loop fill the three required fields.
    // The first one missing ends the read, and the half-filled player is dropped.
    for (auto [name, field] : {std::pair{"usetoken", &player.usetoken}, std::pair{"streamserver", &player.streamserver},
                               std::pair{"pathstream", &player.pathstream}}) {
        auto value = string_member(*object, name);
        if (!value) return std::unexpected(value.error());
        *field = std::move(*value);
    }
    // Absence is no error at this point, because only the svucdna route of streamvu_stream_address
    // needs the domain. When present, it must be a string.
    if (object->contains("svucdnadomain")) {
        auto domain = string_member(*object, "svucdnadomain");
        if (!domain) return std::unexpected(domain.error());
        player.svucdnadomain = std::move(*domain);
    }
    return player;
}

std::expected<std::string, std::string> streamvu_stream_address(const StreamVuPlayer& player) {
    // The token test comes first, so a tokenized stream is refused even when pathstream holds a
    // complete address.
    if (ascii_lower(player.usetoken) == "yes")
        return std::unexpected(std::string("tokenized StreamVu HLS is not supported for native playback"));
    // A complete address is returned unchanged, and neither the server nor the domain is looked
    // at.
    if (starts_with_ignoring_case(player.pathstream, "http")) return player.pathstream;
    if (ascii_lower(player.streamserver) != "svucdna")
        return std::unexpected("unsupported StreamVu streamserver '" + player.streamserver + "'");
    if (!player.svucdnadomain) return std::unexpected(std::string("missing svucdnadomain"));
    // Leading slashes are stripped so that the join has exactly one: "//live/a" and "live/a" both
    // end up as "/live/a" after the domain.
    std::string_view path = player.pathstream;
    while (path.starts_with('/')) path.remove_prefix(1);
    return "https://" + *player.svucdnadomain + "/" + std::string(path);
}

// [SECTION] Resolution

std::optional<std::string> streamvu_link_id(std::string_view address) {
    const std::string_view trimmed = trim(address);
    const auto question = trimmed.find('?');
    if (question == std::string_view::npos) return std::nullopt;
    std::string_view query = trimmed.substr(question + 1);
    // A second question mark ends the query, and the id is what stands before the first "&" in it:
    // "?ID&a=1?b=2" is cut to "ID&a=1" and then to "ID".
    query = query.substr(0, query.find('?'));
    const std::string_view id = trim(query.substr(0, query.find('&')));
    // A hyphenated id of 36 characters passes; one of 31 characters, or 32 digits without a
    // hyphen, does not.
    if (id.size() < 32 || !contains(id, "-")) return std::nullopt;
    return std::string(id);
}

std::expected<std::string, std::string> resolve_inline_stream(std::string_view address, bool streamvu,
                                                              const StreamServices& services) {
    // The address, as typed and as resolved, becomes one argument of ffmpeg, yt-dlp or a player.
    if (has_control_character(address)) return std::unexpected(std::string(control_character_address_text));
    auto resolved = resolve_address(address, streamvu, services);
    // Checked a second time because the result may come from yt-dlp's output or a service's reply,
    // which the check of the typed address did not cover. An error passes through unchanged.
    if (resolved && has_control_character(*resolved))
        return std::unexpected(std::string(control_character_address_text));
    return resolved;
}

}  // namespace merovan
