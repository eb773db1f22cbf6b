/*
 * Hands a stream address to a program outside the application. The address is resolved first and
 * the result offered to mpv and then to vlc; if that gets nowhere, the address as typed goes to
 * the web browser. The UI side runs this as a one-shot job, because resolving blocks, and keeps
 * the job's receiver in the player, where poll_inline_stream picks up the answer.
 */
#include "streams/external_player.hpp"

#include "common/one_shot.hpp"
#include "net/url.hpp"
#include "process/run_process.hpp"
#include "streams/stream_resolution.hpp"

namespace merovan {
namespace {

std::expected<std::string, std::string> open_in_browser(const std::string& address, const StreamServices& services) {
    // Checked before anything is launched, since the address is passed to xdg-open without a "--"
    // in front of it.
    if (!is_browser_address(address))
        return std::unexpected(std::string("start failed: only http and https addresses open in the web browser"));
    const std::vector<std::string> args{address};
    const auto opened = launch_process("xdg-open", args, services.search_path);
    if (!opened) return std::unexpected("start failed: " + opened.error());
    return std::string("Opened in system browser");
}

}  // namespace

std::vector<std::string> mpv_arguments(const std::string& address, bool muted) {
    std::vector<std::string> args{"--force-window=yes", "--really-quiet", "--title=Merovan 770 Live"};
    if (muted) args.emplace_back("--mute=yes");
    args.emplace_back("--");
    args.push_back(address);
    return args;
}

std::vector<std::string> vlc_arguments(const std::string& address, bool muted) {
    std::vector<std::string> args;
    if (muted) args.emplace_back("--no-audio");
    args.emplace_back("--");
    args.push_back(address);
    return args;
}

bool is_browser_address(std::string_view address) {
    // A letter first: the URL parser would skip leading controls, and the text must not look like an option.
    const bool letter_first =
        !address.empty() && ((address[0] >= 'a' && address[0] <= 'z') || (address[0] >= 'A' && address[0] <= 'Z'));
    if (!letter_first) return false;
    const auto url = parse_url(address);
    return url && (url->scheme == "http" || url->scheme == "https") && url->host && !url->host->empty();
}

std::expected<std::string, std::string> launch_external_player(std::string_view address, bool streamvu, bool muted,
                                                               const StreamServices& services) {
    const std::string typed(address);
    const auto resolved = resolve_inline_stream(typed, streamvu, services);
    if (resolved) {
        // vlc is tried only when launching mpv reports failure.
        if (launch_process("mpv", mpv_arguments(*resolved, muted), services.search_path) ||
            launch_process("vlc", vlc_arguments(*resolved, muted), services.search_path))
            return std::string("Opened in mpv/vlc using direct HLS stream");
    }
    // Reached when resolving failed or neither player launched, so the error returned from here is
    // always the browser step's.
    return open_in_browser(typed, services);
}

void start_external_launch(InlinePlayer& player, std::string_view address, bool streamvu, bool muted,
                           const StreamServices& services) {
    // The stored receiver doubles as the busy mark: further requests are ignored until a poll
    // finds the job answered or gone and clears it.
    if (player.external_launch) return;
    player.external_launch = start_one_shot_job<std::expected<std::string, std::string>>(
        [address = std::string(address), streamvu, muted, services](auto sender) {
            std::move(sender).send(launch_external_player(address, streamvu, muted, services));
        });
}

}  // namespace merovan
