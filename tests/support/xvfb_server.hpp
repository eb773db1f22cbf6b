#pragma once
// An X server of a test's own: Xvfb on a display number it picks itself (so parallel tests never
// meet), with no window manager, stopped when this goes.

#include "support/temp_dir.hpp"

#include <sys/types.h>

#include <string>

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

}  // namespace merovan::testing
