/*
 * Checks how resolve_inline_stream turns a configured address into one the player can open, or
 * into an exact error text. Playlist addresses and the kotel pages are answered without a service,
 * YouTube addresses go through a yt-dlp program, and StreamVu pages take two JSON lookups, first
 * the link and then the player it names. FakeStreamVu answers those lookups on the loopback
 * address, and the YtDlpResolution fixture puts a shell script in place of yt-dlp. Both reach the
 * code under test through the StreamServices value, so a test sets up its replies or script first
 * and resolves afterwards.
 */
#include "streams/stream_resolution.hpp"

#include "support/loopback_server.hpp"
#include "support/stub_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// Has the shape the resolver accepts: 36 bytes with dashes. The refused ids further down each
// break one of these traits.
constexpr std::string_view link_id = "0a1b2c3d-1111-4222-8333-444455556666";

/// A stand-in for the StreamVu viewer service on 127.0.0.1: one reply per link id and player id.
class FakeStreamVu {
public:
    // A body of "hold" is a marker for the handler, which then calls hold() on the server before
    // it answers.
    struct Reply {
        int status = 200;
        std::string body;
    };

    FakeStreamVu() {
        server_.routes().Get(
            R"(/(links|players)/([^/]+)\.json)", [this](const httplib::Request& request, httplib::Response& response) {
                // The two captures joined by a slash give the same key that link() and player()
                // store under, such as "players/player-1". An id with no stored reply gets a 404,
                // which the "gone" player case relies on.
                const auto found = replies_.find(request.matches[1].str() + "/" + request.matches[2].str());
                if (found == replies_.end()) {
                    response.status = 404;
                    return;
                }
                if (found->second.body == "hold") server_.hold();
                response.status = found->second.status;
                response.set_content(found->second.body, "application/json");
            });
    }

    /// Replies to set before start().
    void link(const std::string& id, Reply reply) { replies_["links/" + id] = std::move(reply); }
    void player(const std::string& id, Reply reply) { replies_["players/" + id] = std::move(reply); }

    // The handler reads replies_ without a lock while the server runs, so the replies must not
    // change after this call. The search path names no real directory, so an installed yt-dlp
    // cannot take part in a StreamVu test.
    StreamServices start() {
        server_.start();
        StreamServices services;
        services.streamvu_base = server_.base_url();
        services.search_path = "/nonexistent";
        return services;
    }
    // Runs before the members are destroyed, so a request still parked in hold() is let go before
    // the server is torn down.
    ~FakeStreamVu() { server_.release(); }

    testing::LoopbackServer& server() { return server_; }

private:
    // Declared before server_ and so destroyed after it: the handler reads this map through the
    // captured this pointer for as long as the server can run it.
    std::map<std::string, Reply> replies_;
    testing::LoopbackServer server_;
};

// The id is the bare first query parameter, with no name before it. The rest is appended as given,
// so callers bring their own "&" or "?".
std::string page(std::string_view id, std::string_view rest = "") {
    return "https://player.streamvu.test/player/?" + std::string(id) + std::string(rest);
}

TEST(ResolveInlineStream, addresses_that_need_no_service) {
    struct Case {
        std::string name;
        std::string address;
        // Passed as the second argument: whether the address is to be tried as a StreamVu player
        // page.
        bool streamvu;
        std::expected<std::string, std::string> result;
    };
    const std::string requires_hls = "Inline playback requires HLS (.m3u8), StreamVu link, or YouTube URL.";
    // The playlist suffix is matched without regard to case or outer spaces, yet the address comes
    // back unchanged. The short id has 31 bytes before its "&", although the whole query has 44,
    // so only the part before "&" counts. The id without a dash has 36 bytes like a real one, so
    // its length is not what refuses it. The NUL is added as a single character because a string
    // literal converted to std::string would end there.
    const Case cases[] = {
        {"playlist in capitals, kept with its spaces", "  https://cdn.test/LIVE/Index.M3U8 ", false,
         "  https://cdn.test/LIVE/Index.M3U8 "},
        {"kotel player page, even as iframe", std::string(product::kotel_player_page), false,
         std::string(product::kotel_hls_address)},
        {"legacy kotel page", "https://video.test/watch?v=" + std::string(product::legacy_kotel_stream_id), true,
         std::string(product::kotel_hls_address)},
        {"youtube host without a slash is not youtube", "https://www.youtube.com?v=abc", false,
         std::unexpected(requires_hls)},
        {"custom page as iframe", "https://example.test/live", false, std::unexpected(requires_hls)},
        {"custom page tried as StreamVu without a query", "https://example.test/live", true,
         std::unexpected(std::string("invalid StreamVu player URL"))},
        {"StreamVu id of 31 bytes", page("0a1b2c3d-1111-4222-8333-4444555&x=1234567890"), true,
         std::unexpected(std::string("invalid StreamVu player URL"))},
        {"StreamVu id without a dash", page("0a1b2c3d111142228333444455556666abcd"), true,
         std::unexpected(std::string("invalid StreamVu player URL"))},
        // ffmpeg would see the address cut at the NUL, the rest lost or read as something else.
        {"a NUL inside a playlist address", std::string("https://cdn.test/a.m3u8") + '\0' + "-y", false,
         std::unexpected(std::string("stream address holds a control character"))},
        {"an escape sequence in a StreamVu page", page(link_id, "\x1B[2J"), true,
         std::unexpected(std::string("stream address holds a control character"))},
    };
    StreamServices services;
    services.streamvu_base = "http://127.0.0.1:9";  // never reached by these cases
    services.search_path = "/nonexistent";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resolve_inline_stream(c.address, c.streamvu, services), c.result);
    }
}

// The id ends at the next "&" or at a second "?", and spaces around it are dropped. An address
// without a query gives nullopt, not an empty id.
TEST(StreamVuLinkId, the_first_query_parameter_trimmed) {
    EXPECT_EQ(streamvu_link_id(page(link_id, "&autoplay=1&muted=1")), std::string(link_id));
    EXPECT_EQ(streamvu_link_id(" " + page(link_id, " ?second")), std::string(link_id));
    EXPECT_EQ(streamvu_link_id(page(std::string(link_id) + "  ", "&x")), std::string(link_id));
    EXPECT_EQ(streamvu_link_id("https://player.streamvu.test/player/"), std::nullopt);
}

TEST(ResolveInlineStream, streamvu_player_replies) {
    struct Case {
        std::string name;
        std::string player_body;
        std::expected<std::string, std::string> result;
    };
    const Case cases[] = {
        {"svucdna path with leading slashes",
         R"({"usetoken":"no","streamserver":"SVUCDNA","svucdnadomain":"edge.cdn.test","pathstream":"//live/770/playlist.m3u8","extra":1})",
         "https://edge.cdn.test/live/770/playlist.m3u8"},
        {"tokenized in capitals", R"({"usetoken":"YES","streamserver":"svucdna","svucdnadomain":"d","pathstream":"p"})",
         std::unexpected(std::string("tokenized StreamVu HLS is not supported for native playback"))},
        {"full address in pathstream wins over the server",
         R"({"usetoken":"no","streamserver":"other","pathstream":"HTTPS://direct.test/a.m3u8"})",
         "HTTPS://direct.test/a.m3u8"},
        {"other stream server", R"({"usetoken":"no","streamserver":"Wowza","pathstream":"/a.m3u8"})",
         std::unexpected(std::string("unsupported StreamVu streamserver 'Wowza'"))},
        {"no cdn domain", R"({"usetoken":"no","streamserver":"svucdna","pathstream":"/a.m3u8"})",
         std::unexpected(std::string("missing svucdnadomain"))},
        {"required field missing", R"({"usetoken":"no","streamserver":"svucdna"})",
         std::unexpected(std::string("player JSON parse failed: missing field `pathstream`"))},
        {"required field of another type", R"({"usetoken":false,"streamserver":"svucdna","pathstream":"/a"})",
         std::unexpected(std::string("player JSON parse failed: field `usetoken` is not a string"))},
        {"a NUL in the answered address",
         R"({"usetoken":"no","streamserver":"other","pathstream":"https://d.test/a.m3u8\u0000 -f null"})",
         std::unexpected(std::string("stream address holds a control character"))},
        {"a line break in the cdn domain",
         R"({"usetoken":"no","streamserver":"svucdna","svucdnadomain":"edge.test\r\nX: y","pathstream":"/a"})",
         std::unexpected(std::string("stream address holds a control character"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case starts with an empty request list, which the exact count of
        // two below depends on.
        FakeStreamVu streamvu;
        streamvu.link(std::string(link_id), {200, R"({"playeruuid":"player-1","name":"ignored"})"});
        streamvu.player("player-1", {200, c.player_body});
        const auto services = streamvu.start();
        EXPECT_EQ(resolve_inline_stream(page(link_id, "&autoplay=1"), true, services), c.result);
        // Only the id before "&" went into the lookups, and nothing else was asked.
        const auto requests = streamvu.server().requests();
        // Stops the test here on a wrong count, since the next lines index both entries.
        ASSERT_EQ(requests.size(), 2U);
        EXPECT_EQ(requests[0].target, "/links/" + std::string(link_id) + ".json");
        EXPECT_EQ(requests[1].target, "/players/player-1.json");
    }
}

TEST(ResolveInlineStream, streamvu_link_lookup_failures_carry_their_prefix) {
    struct Case {
        std::string name;
        FakeStreamVu::Reply link;
        std::string prefix;
    };
    // Only the start of each error is fixed, so the detail that follows can vary. The prefix tells
    // a failed request from a reply that arrived but could not be used.
    const Case cases[] = {
        {"error status", {503, "{}"}, "link lookup failed: "},
        {"not JSON", {200, "<html>"}, "link JSON parse failed: "},
        {"no player id", {200, R"({"player":"x"})"}, "link JSON parse failed: missing field `playeruuid`"},
        {"not an object", {200, R"(["x"])"}, "link JSON parse failed: expected a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStreamVu streamvu;
        streamvu.link(std::string(link_id), c.link);
        const auto services = streamvu.start();
        const auto result = resolve_inline_stream(page(link_id), true, services);
        ASSERT_FALSE(result);
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // error begins with the prefix.
        EXPECT_EQ(result.error().rfind(c.prefix, 0), 0U) << result.error();
    }

    // The link reply is good but names a player that has no stored reply, so the second lookup
    // gets the 404 and the error must carry the player prefix.
    FakeStreamVu no_player;
    no_player.link(std::string(link_id), {200, R"({"playeruuid":"gone"})"});
    const auto result = resolve_inline_stream(page(link_id), true, no_player.start());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().rfind("player lookup failed: ", 0), 0U) << result.error();
}

TEST(ResolveInlineStream, a_streamvu_lookup_that_never_answers_times_out) {
    FakeStreamVu streamvu;
    streamvu.link(std::string(link_id), {200, "hold"});
    auto services = streamvu.start();
    services.lookup_timeout = 300ms;
    const auto start = std::chrono::steady_clock::now();
    const auto result = resolve_inline_stream(page(link_id), true, services);
    // Far above the 300 ms timeout, to leave room for a slow machine, but still short enough to
    // fail if the lookup ignores the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().rfind("link lookup failed: ", 0), 0U) << result.error();
}

class YtDlpResolution : public ::testing::Test {
protected:
    /// A yt-dlp stub whose "--version" succeeds and whose other runs do `body`, after writing
    /// their arguments one per line to args.txt.
    StreamServices with_yt_dlp(const std::string& body) {
        // The version branch exits before args.txt is written, so the probe leaves no trace there.
        // Each later run overwrites the file, which therefore holds the arguments of the latest
        // one.
        testing::write_stub_program(dir_ / "bin", "yt-dlp",
                                    "if [ \"$1\" = --version ]; then echo 2023.03.04; exit 0; fi\n"
                                    "for a in \"$@\"; do echo \"$a\"; done > '" +
                                        (dir_ / "args.txt").string() + "'\n" + body);
        return services();
    }
    // Only the test's own directory is searched, so a yt-dlp installed on the machine is not
    // picked up. Until a script is written there, the program counts as absent.
    StreamServices services() const {
        StreamServices out;
        out.search_path = (dir_ / "bin").string();
        return out;
    }
    testing::TempDir dir_;
};

TEST_F(YtDlpResolution, outcomes_of_yt_dlp) {
    struct Case {
        std::string name;
        std::string body;
        std::expected<std::string, std::string> result;
    };
    // On success the first output line that starts with a lowercase http scheme wins, with spaces
    // and the carriage return trimmed. On failure the trimmed stderr text is reported, or the exit
    // status when there is none. The byte written as \377 is not valid UTF-8 and comes back as
    // U+FFFD, the three bytes EF BF BD.
    const Case cases[] = {
        {"first http line after a warning",
         "echo 'WARNING: slow'; printf '  https://m.test/v.m3u8  \\r\\nhttps://m.test/a\\n'", "https://m.test/v.m3u8"},
        {"case-sensitive scheme", "echo 'HTTPS://m.test/x'; echo 'http://m.test/y'", "http://m.test/y"},
        {"nothing playable", "echo 'no urls here'",
         std::unexpected(std::string("yt-dlp returned no playable stream URL"))},
        {"failure with a message", "echo '  ERROR: Private video  ' >&2; exit 1",
         std::unexpected(std::string("yt-dlp error: ERROR: Private video"))},
        {"invalid bytes in the message", "printf 'bad \\377 byte' >&2; exit 1",
         std::unexpected(std::string("yt-dlp error: bad \xEF\xBF\xBD byte"))},
        {"failure without a message", "exit 3", std::unexpected(std::string("yt-dlp exited with status 3"))},
        {"a control character inside the address", "printf 'https://m.test/a\\033[2Jb\\n'",
         std::unexpected(std::string("stream address holds a control character"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto services = with_yt_dlp(c.body);
        // The host is recognised in capitals and between spaces, and YouTube wins even though the
        // StreamVu flag is set. The video id starts with dashes to show that the address reaches
        // yt-dlp as it is.
        EXPECT_EQ(resolve_inline_stream(" HTTPS://YOUTU.BE/--abc ", true, services), c.result);
    }
    // The address goes after "--", trimmed, so it can never be taken for an option.
    EXPECT_EQ(testing::read_file(dir_ / "args.txt"), "-g\n--no-playlist\n--no-warnings\n--\nHTTPS://YOUTU.BE/--abc\n");
}

TEST_F(YtDlpResolution, missing_or_broken_yt_dlp_is_not_found) {
    const std::string not_found = "yt-dlp not found. Install with: sudo apt-get install -y yt-dlp";
    EXPECT_EQ(resolve_inline_stream("https://www.youtube.com/watch?v=x", false, services()),
              std::unexpected(not_found));
    // This script fails for "--version" too, so a program that is present but cannot run gets the
    // same install hint as an absent one, not an exit status message.
    testing::write_stub_program(dir_ / "bin", "yt-dlp", "exit 1");
    EXPECT_EQ(resolve_inline_stream("https://www.youtube.com/watch?v=x", false, services()),
              std::unexpected(not_found));
}

TEST_F(YtDlpResolution, yt_dlp_is_killed_at_its_deadline) {
    // With exec, sleep replaces the shell, so killing the one process ends the wait and leaves no
    // child behind.
    auto services = with_yt_dlp("exec sleep 30");
    // The script calls sleep by its bare name, and the test directory holds no such program, so
    // the system directories are added. The test directory stays first, so its yt-dlp is the one
    // found.
    services.search_path = (dir_ / "bin").string() + ":/bin:/usr/bin";
    services.yt_dlp_deadline = 300ms;
    const auto start = std::chrono::steady_clock::now();
    // The deadline of 300 ms is shown as 1 s: the message counts in whole seconds and does not
    // drop to 0.
    EXPECT_EQ(resolve_inline_stream("https://youtube.com/live/x", false, services),
              std::unexpected(std::string("yt-dlp timed out after 1 s")));
    // The script would sleep for 30 s, so finishing within 5 s shows that the call did not wait
    // for it to end by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

}  // namespace
}  // namespace merovan
