/*
 * Runs a small window manager on an X connection of its own. The constructor subscribes to the
 * root window and starts the thread; run() then drains the event queue into handle(), which
 * answers map requests, configure requests and state messages. Once started, the thread alone uses
 * the connection until the destructor has joined it, so no Xlib call here needs a lock.
 */
#include "tiny_window_manager.hpp"

#include <X11/Xatom.h>
#include <poll.h>

namespace merovan {

TinyWindowManager::TinyWindowManager(const std::string& display_name, bool honours_fullscreen)
    : x_(XOpenDisplay(display_name.c_str())), honours_fullscreen_(honours_fullscreen) {
    if (x_ == nullptr) return;
    state_ = XInternAtom(x_, "_NET_WM_STATE", False);
    fullscreen_ = XInternAtom(x_, "_NET_WM_STATE_FULLSCREEN", False);
    // Redirection sends map and configure requests for top-level windows here instead of letting
    // the server carry them out; the XSync below makes sure it is in force before the constructor
    // returns.
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(x_, False);
    thread_ = std::thread([this] { run(); });
}

TinyWindowManager::~TinyWindowManager() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (x_ != nullptr) XCloseDisplay(x_);
}

void TinyWindowManager::run() {
    while (!stop_) {
        // Xlib may already hold events in its own queue, which poll() on the socket cannot see, so
        // the queue is emptied before waiting.
        while (XPending(x_) > 0) {
            XEvent event;
            XNextEvent(x_, &event);
            handle(event);
        }
        // The 10 ms timeout lets the loop notice stop_ when no event arrives.
        pollfd fd{ConnectionNumber(x_), POLLIN, 0};
        ::poll(&fd, 1, 10);
    }
}

bool TinyWindowManager::asks_for_fullscreen(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(x_, window, state_, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        // Xlib hands back 32-bit property items as an array of long, the width of Atom.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == fullscreen_;
    }
    if (data != nullptr) XFree(data);
    return found;
}

void TinyWindowManager::cover_screen(Window window) {
    XMoveResizeWindow(x_, window, 0, 0, static_cast<unsigned>(DisplayWidth(x_, 0)),
                      static_cast<unsigned>(DisplayHeight(x_, 0)));
}

void TinyWindowManager::handle(const XEvent& event) {
    if (event.type == MapRequest) {
        // Sizing before mapping lets the window appear at full size at once.
        if (honours_fullscreen_ && asks_for_fullscreen(event.xmaprequest.window))
            cover_screen(event.xmaprequest.window);
        XMapWindow(x_, event.xmaprequest.window);
    } else if (event.type == ConfigureRequest) {
        const XConfigureRequestEvent& request = event.xconfigurerequest;
        XWindowChanges changes{};
        changes.x = request.x;
        changes.y = request.y;
        changes.width = request.width;
        changes.height = request.height;
        changes.border_width = request.border_width;
        changes.sibling = request.above;
        changes.stack_mode = request.detail;
        XConfigureWindow(x_, request.window, static_cast<unsigned>(request.value_mask), &changes);
    } else if (event.type == ClientMessage && event.xclient.message_type == state_ && honours_fullscreen_) {
        const long action = event.xclient.data.l[0];  // 0 remove, 1 add, 2 toggle
        // One message can name two properties, so both slots are compared.
        const bool about_fullscreen = static_cast<Atom>(event.xclient.data.l[1]) == fullscreen_ ||
                                      static_cast<Atom>(event.xclient.data.l[2]) == fullscreen_;
        if (about_fullscreen && action != 0) cover_screen(event.xclient.window);
    }
    XFlush(x_);
}

}  // namespace merovan
