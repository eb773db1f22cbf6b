/*
 * Runs HttpClient against servers on the loopback address and checks both what the caller gets
 * back and what was sent. The fixture registers its routes and starts the server for each test,
 * which then builds a client, makes requests, and looks at the reply or HttpError and at the
 * requests the server recorded. The tests tell apart three kinds of error: request for input
 * refused before sending, transport for an exchange that broke off, and status for an error code
 * from the server. The last tests use servers of their own or only text.
 */
#include "net/http_client.hpp"

#include "support/loopback_server.hpp"
#include "support/silent_server.hpp"

#include <gtest/gtest.h>

#include <future>
#include <stop_token>
#include <string>
#include <vector>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

// Equals 65536, the number the size error quotes. The big bodies below are four times this, 262144
// bytes.
constexpr std::size_t small_cap = 64 * 1024;

// A short total time limit lets the tests of slow replies end soon. Tests that must not be ended
// by the clock raise total_timeout themselves.
HttpOptions quick_options() {
    HttpOptions options;
    options.connect_timeout = 2s;
    options.total_timeout = 300ms;
    options.max_body_bytes = small_cap;
    return options;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server.routes();
        routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello there", "text/plain");
        });
        // The blanks around the JSON are there on purpose: they show that the error keeps the body
        // as sent while its message trims it.
        routes.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("  {\"detail\": \"status " + std::string(req.matches[1]) + "\"}\n",
                            "application/problem+json");
        });
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.hold();
            res.set_content("too late", "text/plain");
        });
        routes.Get("/slow/body", [this](const httplib::Request&, httplib::Response& res) {
            // The head and the first bytes go out at once; the rest never comes in time.
            res.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
                // The first call has offset 0 and sends five bytes. The next has offset 5 and is
                // held, so the client has the head and part of the body when its time runs out.
                if (offset > 0) server.hold();
                return sink.write("{\"a\":", 5);
            });
        });
        routes.Get("/big/announced", [](const httplib::Request&, httplib::Response& res) {
            // The length of this body is announced in Content-Length, so it is known to be too
            // large before the body arrives.
            res.set_content(std::string(small_cap * 4, 'x'), "text/plain");
        });
        routes.Get("/big/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 // Chunked replies announce no length, so the client
                                                 // has to count. Of the 32 pieces of 8192 bytes,
                                                 // eight make exactly 65536 and the ninth is the
                                                 // first to pass the cap.
                                                 if (offset >= small_cap * 4) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string piece(8192, 'y');
                                                 return sink.write(piece.data(), piece.size());
                                             });
        });
        routes.Get("/big/gzip", [](const httplib::Request&, httplib::Response& res) {
            // 16 MiB of zeros in about 16 KiB on the wire: the announced length is small.
            res.set_header("Content-Encoding", "gzip");
            // The compressed bytes stay below the cap of 64 KiB, so only a count of the decoded
            // bytes can refuse this reply.
            res.set_content(testing::gzip_compress(std::string(16 * 1024 * 1024, '\0')), "application/octet-stream");
        });
        routes.Get("/big/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content(std::string(small_cap * 4, 'e'), "text/plain");
        });
        routes.Get("/big/header", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Padding", std::string(1024 * 1024, 'h'));
            res.set_content("small body", "text/plain");
        });
        routes.Get("/many/headers", [](const httplib::Request&, httplib::Response& res) {
            // Each line is about 50 KiB, but the forty together come to over 2,048,000 bytes, so
            // it takes a limit on the whole header to stop them.
            for (int i = 0; i < 40; ++i) res.set_header("X-Padding-" + std::to_string(i), std::string(50 * 1024, 'h'));
            res.set_content("small body", "text/plain");
        });
        routes.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(testing::gzip_compress("{\"compressed\": true}"), "application/geo+json");
        });
        routes.Get("/redirect/same",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        routes.Get("/redirect/ftp",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1:1/file"); });
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        // The routes must be in place before the server starts to answer.
        server.start();
    }

    // GoogleTest builds a new fixture for each test, so the list of recorded requests starts empty
    // and its size can be compared with exact numbers.
    LoopbackServer server;
};

TEST_F(HttpClientTest, get_returns_body_and_sends_the_configured_headers) {
    HttpOptions options = quick_options();
    options.user_agent = "Merovan-test/1.0 (+https://merovan.example)";
    // Headers in the options belong to the client and those passed to get to one call. Both must
    // arrive in the same request.
    options.headers = {{"X-Board", "lobby"}};
    HttpClient client(options);
    const auto reply = client.get(server.url("/hello"), {{"Accept", "application/geo+json"}});
    ASSERT_TRUE(reply) << reply.error().message();
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "hello there");
    // The name is given in lower case although the server was not told to send it so: header names
    // do not depend on case.
    EXPECT_EQ(reply->header("content-type"), "text/plain");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/hello");
    EXPECT_EQ(requests[0].header("User-Agent"), "Merovan-test/1.0 (+https://merovan.example)");
    EXPECT_EQ(requests[0].header("Accept"), "application/geo+json");
    EXPECT_EQ(requests[0].header("X-Board"), "lobby");
    // The caller did not ask for this header. The client offers gzip itself, which fits with its
    // decoding such replies.
    EXPECT_NE(requests[0].header("Accept-Encoding").find("gzip"), std::string::npos);
}

TEST_F(HttpClientTest, no_user_agent_unless_configured) {
    HttpClient client(quick_options());
    ASSERT_TRUE(client.get(server.url("/hello")));
    // With no user agent set the header is missing altogether, not sent with an empty value.
    EXPECT_FALSE(server.requests().at(0).has_header("User-Agent"));
}

TEST_F(HttpClientTest, error_status_keeps_code_and_body) {
    HttpClient client(quick_options());
    for (const int status : {404, 500}) {
        SCOPED_TRACE(status);
        const std::string url = server.url("/status/" + std::to_string(status));
        const auto reply = client.get(url);
        ASSERT_FALSE(reply);
        EXPECT_EQ(reply.error().kind, HttpError::Kind::status);
        EXPECT_EQ(reply.error().status, status);
        // The body is kept byte for byte, with its blanks, for callers that parse it. Only the
        // message below trims it, so for 404 it ends in {"detail": "status 404"}.
        EXPECT_EQ(reply.error().body, "  {\"detail\": \"status " + std::to_string(status) + "\"}\n");
        EXPECT_EQ(reply.error().message(), "HTTP status " + std::to_string(status) + " for " + url +
                                               ": {\"detail\": \"status " + std::to_string(status) + "\"}");
    }
}

TEST_F(HttpClientTest, slow_server_runs_into_the_total_time_out) {
    HttpClient client(quick_options());
    // The handler holds its reply beyond the 300 ms of quick_options. Having no status to report,
    // the failure is of the transport kind.
    const auto reply = client.get(server.url("/slow"));
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().kind, HttpError::Kind::transport);
    EXPECT_NE(reply.error().detail.find("timed out"), std::string::npos) << reply.error().detail;
    EXPECT_EQ(reply.error().message(), "request to " + server.url("/slow") + " failed: " + reply.error().detail);
}

TEST_F(HttpClientTest, a_time_out_says_whether_the_reply_head_had_arrived) {
    HttpClient client(quick_options());
    // The two flags are independent of the kind, which is transport for a time-out before the head
    // and for one after it. A caller needs head_received to tell a server that never answered from
    // one that stalled midway.
    const auto before_head = client.get(server.url("/slow"));
    ASSERT_FALSE(before_head);
    EXPECT_TRUE(before_head.error().timed_out);
    EXPECT_FALSE(before_head.error().head_received);

    const auto in_body = client.get(server.url("/slow/body"));
    ASSERT_FALSE(in_body);
    EXPECT_EQ(in_body.error().kind, HttpError::Kind::transport);
    EXPECT_TRUE(in_body.error().timed_out);
    EXPECT_TRUE(in_body.error().head_received);

    const auto refused = client.get("http://127.0.0.1:1/nothing");  // a connection refused is no time-out
    ASSERT_FALSE(refused);
    EXPECT_FALSE(refused.error().timed_out);
    EXPECT_FALSE(refused.error().head_received);
}

TEST_F(HttpClientTest, reply_over_the_size_cap_is_refused_however_it_is_sent) {
    HttpOptions options = quick_options();
    options.total_timeout = 10s;  // the cap, not the clock, must end these
    HttpClient client(options);
    // Each path needs its own way to notice the excess: the announced length, the bytes counted on
    // arrival, and the bytes counted after decoding. The error text is the same for all three.
    for (const char* path : {"/big/announced", "/big/chunked", "/big/gzip"}) {
        SCOPED_TRACE(path);
        const auto reply = client.get(server.url(path));
        ASSERT_FALSE(reply);
        EXPECT_EQ(reply.error().kind, HttpError::Kind::transport);
        EXPECT_EQ(reply.error().detail, "the reply is larger than 65536 bytes");
    }
}

TEST_F(HttpClientTest, a_huge_reply_header_is_refused_as_such_naming_the_address) {
    HttpOptions options = quick_options();
    options.total_timeout = 10s;
    // One client makes all the requests of this test, so nothing counted for a refused reply may
    // carry over to the next, or the small reply at the end would fail too.
    HttpClient client(options);
    // One line of a megabyte: libcurl refuses it and calls that running out of memory.
    const std::string url = server.url("/big/header");
    // The message has to name the header line as the cause, since what libcurl reports would send
    // a reader looking for a shortage of memory.
    const auto reply = client.get(url);
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().kind, HttpError::Kind::transport);
    EXPECT_EQ(reply.error().message(), "request to " + url + " failed: a header line of the reply is longer than " +
                                           std::to_string(max_reply_header_line_bytes) + " bytes");
    // Many lines below that limit would be kept without end.
    const std::string many = server.url("/many/headers");
    // No single line is too long here, so the other limit applies, with a text of its own.
    const auto refused = client.get(many);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), "request to " + many + " failed: the reply's header is larger than " +
                                             std::to_string(max_reply_header_bytes) + " bytes");
    // And a reply within the limits still passes.
    EXPECT_TRUE(client.get(server.url("/hello")));
}

TEST_F(HttpClientTest, error_reply_over_the_size_cap_is_the_status_without_body) {
    HttpClient client(quick_options());
    // The status outweighs the cap: the caller still learns of the 503 instead of getting a
    // transport error. The oversized body is dropped whole, not cut to 65536 bytes.
    const auto reply = client.get(server.url("/big/error"));
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().kind, HttpError::Kind::status);
    EXPECT_EQ(reply.error().status, 503);
    EXPECT_EQ(reply.error().body, "");
}

TEST_F(HttpClientTest, gzip_reply_is_decoded) {
    HttpClient client(quick_options());
    const auto reply = client.get(server.url("/gzip"));
    ASSERT_TRUE(reply) << reply.error().message();
    // The caller gets the decoded text and never has to look at Content-Encoding.
    EXPECT_EQ(reply->body, "{\"compressed\": true}");
}

TEST_F(HttpClientTest, redirect_within_http_is_followed) {
    HttpClient client(quick_options());
    const auto reply = client.get(server.url("/redirect/same"));
    ASSERT_TRUE(reply) << reply.error().message();
    EXPECT_EQ(reply->body, "hello there");
    // The reply carries the address that finally answered, not the one that was asked for.
    EXPECT_EQ(reply->url, server.url("/hello"));
}

TEST_F(HttpClientTest, a_client_that_follows_no_redirects_hands_back_the_redirect_itself) {
    HttpOptions options = quick_options();
    options.follow_redirects = false;
    HttpClient client(options);
    const auto reply = client.get(server.url("/redirect/same"));
    // With following turned off a 302 counts as a reply and not as an error, so the caller can
    // read Location and decide. The single recorded request shows that /hello was not fetched.
    ASSERT_TRUE(reply) << reply.error().message();
    EXPECT_EQ(reply->status, 302);
    EXPECT_EQ(reply->header("Location"), "/hello");
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpClientTest, redirect_to_another_scheme_is_refused) {
    HttpClient client(quick_options());
    const auto reply = client.get(server.url("/redirect/ftp"));
    ASSERT_FALSE(reply);
    // The kind is transport and not request, because the address given was valid and the refusal
    // comes only after the first reply.
    EXPECT_EQ(reply.error().kind, HttpError::Kind::transport);
}

TEST_F(HttpClientTest, addresses_other_than_http_and_https_are_refused_before_sending) {
    HttpClient client(quick_options());
    // Takes the text from the last colon on, so port includes the colon. With the real port in the
    // addresses, one that slipped through could reach the server and show up among its requests.
    const std::string port = server.base_url().substr(server.base_url().rfind(':'));
    // Besides other schemes these cover a missing scheme, a single slash, a blank, a line break
    // that would add a header line, and an empty address.
    const std::string cases[] = {
        "ftp://127.0.0.1" + port + "/hello",
        "file:///etc/passwd",
        "127.0.0.1" + port + "/hello",
        "//127.0.0.1" + port + "/hello",
        "http:/127.0.0.1" + port + "/hello",
        "http://127.0.0.1" + port + "/hel lo",
        "http://127.0.0.1" + port + "/hello\r\nX-Injected: 1",
        "",
    };
    for (const auto& url : cases) {
        SCOPED_TRACE(url);
        const auto reply = client.get(url);
        ASSERT_FALSE(reply);
        EXPECT_EQ(reply.error().kind, HttpError::Kind::request);
    }
    // The error kind alone does not prove that nothing was sent; the empty list does.
    EXPECT_TRUE(server.requests().empty());
    // Scheme letters are not case-sensitive.
    EXPECT_TRUE(client.get("HTTP://127.0.0.1" + port + "/hello"));
}

// A line break in a name or value would end the header line early and let the rest pass as a
// header of its own. Other control characters are refused as well, and so are names that are empty
// or contain a colon or blank.
TEST_F(HttpClientTest, header_names_and_values_that_break_the_header_block_are_refused) {
    struct Case {
        std::string name;
        HttpOptions options;
        std::vector<HttpHeader> headers;
    };
    std::vector<Case> cases;
    cases.push_back({"value with CR LF", quick_options(), {{"Accept", "a\r\nX-Injected: 1"}}});
    cases.push_back({"value with LF", quick_options(), {{"Accept", "a\nb"}}});
    cases.push_back({"value with CR", quick_options(), {{"Accept", "a\rb"}}});
    // The length is given because the constructor from a plain literal would stop at the NUL and
    // test only "a".
    cases.push_back({"value with NUL", quick_options(), {{"Accept", std::string("a\0b", 3)}}});
    cases.push_back({"value with ESC", quick_options(), {{"Accept", "a\x1B[2Jb"}}});
    cases.push_back({"value with DEL", quick_options(), {{"Accept", "a\x7F"}}});
    // C2 85 is the UTF-8 form of U+0085. Neither byte is an ASCII control character, so the check
    // must look at the decoded character. The literal is split because b is a hexadecimal digit
    // and would join the escape.
    cases.push_back({"value with a C1 control",
                     quick_options(),
                     {{"Accept",
                       "a\xC2\x85"
                       "b"}}});
    cases.push_back({"value with a vertical tab", quick_options(), {{"Accept", "a\vb"}}});
    cases.push_back({"name with colon", quick_options(), {{"X-A:B", "c"}}});
    cases.push_back({"name with blank", quick_options(), {{"X A", "c"}}});
    cases.push_back({"empty name", quick_options(), {{"", "c"}}});
    // The user agent and the client's own headers come from the options and not from the call, and
    // they must pass the same check.
    Case agent{"user agent with LF", quick_options(), {}};
    agent.options.user_agent = "Merovan\nX-Injected: 1";
    cases.push_back(agent);
    Case agent_escape{"user agent with ESC", quick_options(), {}};
    agent_escape.options.user_agent = "Merovan \x1B]0;x\x07";
    cases.push_back(agent_escape);
    Case option_header{"client header with LF", quick_options(), {}};
    option_header.options.headers = {{"X-Board", "a\nb"}};
    cases.push_back(option_header);

    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Building a client from bad options does not fail; the refusal comes as the error of the
        // request.
        HttpClient client(c.options);
        const auto reply = client.get(server.url("/hello"), c.headers);
        ASSERT_FALSE(reply);
        EXPECT_EQ(reply.error().kind, HttpError::Kind::request);
    }
    EXPECT_TRUE(server.requests().empty());
    // A tab and text beyond ASCII are not control characters.
    HttpClient client(quick_options());
    // The last character is C2 A0, a no-break space. It shares its first byte with the refused C2
    // 85, so refusing by that byte alone would be wrong.
    EXPECT_TRUE(client.get(server.url("/hello"), {{"X-Note", "a\tb \xD7\xA9\xC2\xA0"}}));
}

TEST_F(HttpClientTest, post_sends_only_the_content_type_it_was_given_and_never_expect) {
    HttpClient client(quick_options());
    // The size is 51200 bytes, which is still below the cap of 65536, so the echoed reply is
    // accepted.
    const std::string large(100 * 1024 / 2, 'b');  // big enough that curl would ask for 100-continue
    ASSERT_TRUE(client.post(server.url("/echo"), "", std::nullopt));
    const auto json = client.post(server.url("/echo"), "{\"a\":1}", "application/json");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->body, "{\"a\":1}");
    const auto big = client.post(server.url("/echo"), large, "application/octet-stream", {});
    ASSERT_TRUE(big) << big.error().message();
    EXPECT_EQ(big->body.size(), large.size());

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    // Left alone, libcurl labels a POST body as a web form. With no type given the header must be
    // absent, while the empty body is still announced with a length of 0.
    EXPECT_FALSE(requests[0].has_header("Content-Type"));
    EXPECT_EQ(requests[0].header("Content-Length"), "0");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[2].header("Content-Type"), "application/octet-stream");
    // A request with Expect waits for the server's go-ahead before it sends the body, which costs
    // time with servers that do not answer it.
    for (const auto& request : requests) EXPECT_FALSE(request.has_header("Expect"));
}

TEST(HttpClientTls, verifies_the_server_and_trusts_a_given_ca_file) {
    LoopbackServer server(testing::loopback_certificate(), testing::loopback_private_key());
    server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secure hello", "text/plain");
    });
    server.start();

    // This client has no ca_file, so nothing vouches for the server's certificate and the exchange
    // must fail before a reply is accepted.
    HttpClient untrusting(quick_options());
    const auto refused = untrusting.get(server.url("/hello"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, HttpError::Kind::transport);

    HttpOptions options = quick_options();
    // More time than the usual 300 ms, so that a slow TLS handshake does not decide the result.
    options.total_timeout = 5s;
    // The server's own certificate serves as the trusted one, so the same server that was refused
    // above is now accepted.
    options.ca_file = testing::loopback_certificate();
    HttpClient trusting(options);
    const auto reply = trusting.get(server.url("/hello"));
    ASSERT_TRUE(reply) << reply.error().message();
    EXPECT_EQ(reply->body, "secure hello");
}

TEST(HttpClientTransport, nothing_listening_is_a_transport_failure) {
    std::string url;
    {
        // The server is started only to obtain an address with a real port. It is destroyed at the
        // end of the block, so nothing listens there when the client connects.
        LoopbackServer gone;
        gone.start();
        url = gone.url("/hello");
    }
    HttpClient client(quick_options());
    const auto reply = client.get(url);
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().kind, HttpError::Kind::transport);
    EXPECT_FALSE(reply.error().detail.empty());
}

TEST(HttpClientTransport, a_request_whose_reply_nobody_wants_any_more_stops) {
    testing::SilentServer silent;
    std::stop_source wanted;
    HttpOptions options;  // the default time-outs: a minute for the whole exchange
    options.stop = wanted.get_token();
    // The task uses options and silent by reference. reply is declared after both and so destroyed
    // first, and the future from std::async waits for its task, so a failed assertion cannot leave
    // the thread with dangling references.
    auto reply = std::async(std::launch::async, [&] { return HttpClient(options).get(silent.url("/picture.png")); });
    // The stop must come while the request is waiting for its reply. Asked for earlier, it would
    // only test the case at the end, where the stop precedes the request.
    ASSERT_TRUE(silent.connection_waits(20s));  // the request went out; no reply will ever come
    wanted.request_stop();
    // Liveness only: without the stop this waits out the minute.
    ASSERT_EQ(reply.wait_for(20s), std::future_status::ready);
    const auto result = reply.get();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, HttpError::Kind::transport);
    EXPECT_EQ(result.error().detail, http_stopped_text);
    // A stop is reported as a transport failure with its own text, and not as a time-out, so a
    // caller can tell the two apart.
    EXPECT_FALSE(result.error().timed_out);

    // Stopped before it starts: nothing is sent.
    EXPECT_EQ(HttpClient(options).get(silent.url("/picture.png")).error().detail, http_stopped_text);
}

TEST(HttpBodyExcerpt, trims_and_cuts_at_a_character_boundary) {
    struct Case {
        std::string name;
        std::string body;
        std::string expected;
    };
    const std::string a200(200, 'a');
    // The limit of 200 counts bytes and applies after trimming, and the ellipsis comes on top of
    // it. In the case with é, 199 letters and its two bytes make 201, so the cut falls back to 199
    // and not into the middle of the character.
    const Case cases[] = {
        {"short body whole", std::string(120, 'a'), std::string(120, 'a')},
        {"exactly the limit", a200, a200},
        {"longer body cut with an ellipsis", std::string(250, 'a'), a200 + "…"},
        {"white space trimmed first", "\n  " + a200 + " \t\r\n", a200},
        {"no cut inside a character", std::string(199, 'a') + "é" + "tail", std::string(199, 'a') + "…"},
        {"invalid bytes read as replacement", "bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"blank body", " \n ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(http_body_excerpt(c.body, 200), c.expected);
    }
}

}  // namespace
}  // namespace merovan
