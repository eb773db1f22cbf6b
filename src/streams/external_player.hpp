#pragma once
// "Open external": the stream in mpv, else vlc, else the configured page in the system's web browser
// (xdg-open). Every address goes after "--" for the players, so none is read as an option; the
// browser gets only http and https addresses. The players and the browser are not waited for.

#include "streams/inline_player.hpp"
#include "streams/stream_services.hpp"

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// mpv's arguments for a resolved stream.
std::vector<std::string> mpv_arguments(const std::string& address, bool muted);

/// vlc's arguments for a resolved stream. Muted means no audio at all: Debian's vlc ignores a
/// volume of 0 given on its command line.
std::vector<std::string> vlc_arguments(const std::string& address, bool muted);

/// True for an address the browser may be handed: an http or https URL with a host, whose text
/// begins with its scheme (so it can never be read as an option).
bool is_browser_address(std::string_view address);

/// Resolves `address` (trimmed) and opens it; returns the success text or the error text. Blocks
/// while the address is resolved: call it on a worker.
std::expected<std::string, std::string> launch_external_player(std::string_view address, bool streamvu, bool muted,
                                                               const StreamServices& services);

/// Starts launch_external_player on a worker unless one is already on its way; poll_inline_stream
/// takes its answer into the player's status or last error.
void start_external_launch(InlinePlayer& player, std::string_view address, bool streamvu, bool muted,
                           const StreamServices& services);

}  // namespace merovan
