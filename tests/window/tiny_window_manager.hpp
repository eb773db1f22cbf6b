#pragma once
// The least a window manager does, for the tests that run the board on an X server of their own
// (support/xvfb_server.hpp): on its own connection and thread it maps the windows asked for and
// carries out their configure requests; when `honours_fullscreen`, it also makes a window that asks
// for _NET_WM_STATE_FULLSCREEN cover the screen, as desktop window managers do.

// clang-format off
#include <gtest/gtest.h>  // before Xlib, whose macros None and Bool break it
#include <X11/Xlib.h>
// clang-format on

#include <atomic>
#include <string>
#include <thread>

namespace merovan {

class TinyWindowManager {
public:
    TinyWindowManager(const std::string& display_name, bool honours_fullscreen);
    ~TinyWindowManager();
    TinyWindowManager(const TinyWindowManager&) = delete;
    TinyWindowManager& operator=(const TinyWindowManager&) = delete;

private:
    void run();
    bool asks_for_fullscreen(Window window);
    void cover_screen(Window window);
    void handle(const XEvent& event);

    Display* x_ = nullptr;
    bool honours_fullscreen_ = false;
    Atom state_ = 0;
    Atom fullscreen_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace merovan
