#pragma once
// An X server of a test's own: Xvfb on a display number it picks itself (so parallel tests never
// meet), with no window manager, stopped when this goes.

#include "support/temp_dir.hpp"

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace merovan::testing {

class XvfbServer {
public:
    /// Starts Xvfb with one screen of `width` x `height` pixels at 24 bits and waits until it takes
    /// clients; throws std::runtime_error (with Xvfb's own output) when it does not.
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// The value for DISPLAY, e.g. ":3".
    const std::string& display() const { return display_; }

private:
    TempDir folder_;  // holds Xvfb's output
    pid_t pid_ = -1;
    std::string display_;
};

/// For its lifetime, SDL opens its windows on `server` with its X11 driver (DISPLAY and
/// SDL_VIDEODRIVER set); both variables are given back as they were when it goes.
class XvfbEnvironment {
public:
    explicit XvfbEnvironment(const XvfbServer& server);
    ~XvfbEnvironment();
    XvfbEnvironment(const XvfbEnvironment&) = delete;
    XvfbEnvironment& operator=(const XvfbEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace merovan::testing
