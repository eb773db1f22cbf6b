/*
 * Launches external players and the browser against stub programs in a temporary folder, then
 * reads back the arguments each stub recorded. A test installs the stubs it wants found, passes a
 * search path holding only their folder, launches, and waits for the record to appear. Together
 * the cases fix the order of preference, mpv, then vlc, then the browser, along with the refusals
 * and error texts. The last test runs the launch on a worker and polls until its answer reaches
 * the player.
 */
#include "streams/external_player.hpp"

#include "stream_test_support.hpp"
#include "support/stub_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using LaunchResult = std::expected<std::string, std::string>;

class ExternalPlayerTest : public ::testing::Test {
protected:
    /// A program that writes its arguments, one per line, to <name>.args beside the stubs.
    void install(const std::string& name) {
        // The arguments go to a .tmp file that is then renamed. The rename puts the complete file
        // in place in one step, so a reader that waits for .args to exist cannot catch it half
        // written.
        testing::write_stub_program(dir_ / "bin", name,
                                    "for a in \"$@\"; do echo \"$a\"; done > '" + (dir_ / (name + ".tmp")).string() +
                                        "'\n/bin/mv '" + (dir_ / (name + ".tmp")).string() + "' '" +
                                        (dir_ / (name + ".args")).string() + "'");
    }
    /// The arguments the program got; waits for the program, which nobody waits for, to write them.
    std::string arguments_of(const std::string& name) const {
        // The limit keeps a program that never started from hanging the test.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!std::filesystem::exists(dir_ / (name + ".args")) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
        return testing::read_file(dir_ / (name + ".args"));
    }
    // Looks once without waiting, so a false result only says that nothing has been recorded yet.
    bool ran(const std::string& name) const { return std::filesystem::exists(dir_ / (name + ".args")); }
    StreamServices services() const {
        // Created even when no stub was installed, so the test of a missing opener searches an
        // empty folder rather than one that does not exist.
        std::filesystem::create_directories(dir_ / "bin");
        StreamServices out;
        out.search_path = (dir_ / "bin").string();
        return out;
    }

    testing::TempDir dir_;
};

TEST_F(ExternalPlayerTest, mpv_first_with_its_mute_and_the_address_after_dashes) {
    install("mpv");
    install("vlc");
    // The address starts with a dash on purpose: without the "--" before it, the player would read
    // it as options.
    EXPECT_EQ(launch_external_player("-rf.m3u8", false, true, services()),
              LaunchResult("Opened in mpv/vlc using direct HLS stream"));
    EXPECT_EQ(arguments_of("mpv"),
              "--force-window=yes\n--really-quiet\n--title=Merovan 770 Live\n--mute=yes\n--\n-rf.m3u8\n");
    EXPECT_FALSE(ran("vlc"));
}

TEST_F(ExternalPlayerTest, vlc_without_mpv_muted_for_real) {
    install("vlc");
    EXPECT_EQ(launch_external_player("https://cdn.test/a.m3u8", false, true, services()),
              LaunchResult("Opened in mpv/vlc using direct HLS stream"));
    // Mute takes a different form for each player: vlc gets --no-audio where mpv gets --mute=yes.
    EXPECT_EQ(arguments_of("vlc"), "--no-audio\n--\nhttps://cdn.test/a.m3u8\n");
}

TEST_F(ExternalPlayerTest, vlc_with_sound_gets_only_the_address) {
    install("vlc");
    ASSERT_TRUE(launch_external_player("https://cdn.test/a.m3u8", false, false, services()));
    EXPECT_EQ(arguments_of("vlc"), "--\nhttps://cdn.test/a.m3u8\n");
}

TEST_F(ExternalPlayerTest, the_browser_gets_the_page_as_typed_when_nothing_plays_it) {
    install("xdg-open");
    // A YouTube page without yt-dlp: the page itself, trimmed, goes to the browser.
    EXPECT_EQ(launch_external_player("https://www.youtube.com/watch?v=abc", false, true, services()),
              LaunchResult("Opened in system browser"));
    // Unlike the players, the opener gets no "--" before the address. Text such as --help is
    // refused by the scheme check, as the next test shows.
    EXPECT_EQ(arguments_of("xdg-open"), "https://www.youtube.com/watch?v=abc\n");
}

TEST_F(ExternalPlayerTest, only_http_addresses_reach_the_browser) {
    install("xdg-open");
    const std::string refused = "start failed: only http and https addresses open in the web browser";
    // The last entry has an accepted scheme but no host, and is refused as well.
    for (const std::string address :
         {"--help", "file:///etc/passwd", "javascript:alert(1)", "ftp://files.test/x", "mailto:a@b.test", "http://"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(launch_external_player(address, false, true, services()), std::unexpected(refused));
    }
    // Gives an opener started by mistake time to write its record; checking at once could miss it.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ran("xdg-open"));
}

TEST_F(ExternalPlayerTest, a_missing_browser_opener_gives_the_system_error) {
    EXPECT_EQ(launch_external_player("https://example.test/live", false, true, services()),
              std::unexpected(std::string("start failed: No such file or directory")));
}

TEST_F(ExternalPlayerTest, the_answer_of_a_launch_on_a_worker_reaches_the_player) {
    install("xdg-open");
    InlinePlayer player;
    // A leftover error, so the check below proves that a successful launch clears it.
    player.last_error = "earlier";
    testing::RecordingUploader textures;
    start_external_launch(player, "https://example.test/live", false, true, services());
    // The launch counts as finished once polling has cleared external_launch; status and error are
    // read only after that.
    ASSERT_TRUE(testing::poll_until(player, {}, textures, [&] { return !player.external_launch; }));
    EXPECT_EQ(player.status, "Opened in system browser");
    EXPECT_EQ(player.last_error, std::nullopt);

    start_external_launch(player, "not an address", false, true, services());
    ASSERT_TRUE(testing::poll_until(player, {}, textures, [&] { return !player.external_launch; }));
    EXPECT_EQ(player.last_error, "start failed: only http and https addresses open in the web browser");
}

}  // namespace
}  // namespace merovan
