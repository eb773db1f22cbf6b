/*
 * Compares where the X server really has the full-screen window with the monitor under its centre,
 * and places a borderless window over that monitor when nothing else made the two match.
 * DisplayCover::cover comes first: it gives a running window manager time, then falls back to
 * place_over_display and records the rectangle in placed_over_. That field switches keep_covered
 * on; while it is empty, keep_covered returns at once. Both work from a fresh query_x11_placement,
 * which yields nothing off X11.
 */
#include "window/display_cover.hpp"

#include "common/log.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

constexpr std::string_view target = "merovan::app";
// How long a running window manager may take to carry out the full-screen request.
constexpr auto window_manager_grace = std::chrono::seconds(2);
// How often a window the board placed itself is checked against the size of its display.
constexpr auto cover_check_interval = std::chrono::seconds(1);

// The right and bottom edges are outside, so side-by-side monitors never share a pixel: x = 1920
// is not in a 1920 wide monitor at 0 but is in its neighbour starting at 1920.
bool holds(const ScreenRect& rect, int x, int y) {
    return x >= rect.x && y >= rect.y && x - rect.x < rect.width && y - rect.y < rect.height;
}

// The monitors RandR reports (1.5 or later), with the index of the primary one.
struct Monitors {
    std::vector<ScreenRect> rects;
    std::optional<std::size_t> primary;
};

// Gives an empty list when RandR is absent, older than 1.5 or returns no monitors;
// compute_display_of_window then takes the whole screen as the display.
Monitors read_monitors(Display* display, Window root) {
    Monitors out;
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (XRRQueryExtension(display, &event_base, &error_base) == 0 || XRRQueryVersion(display, &major, &minor) == 0 ||
        (major == 1 && minor < 5) || major < 1)
        return out;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
    if (monitors == nullptr) return out;
    for (int i = 0; i < count; ++i) {
        out.rects.push_back({monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height});
        // The first monitor flagged primary wins, and i is also its index in rects because each
        // pass pushes exactly one entry.
        if (monitors[i].primary != 0 && !out.primary) out.primary = static_cast<std::size_t>(i);
    }
    XRRFreeMonitors(monitors);
    return out;
}

}  // namespace

std::string describe(const ScreenRect& rect) {
    // The sign is written apart from the digits so that a monitor left of the origin reads
    // "1920x1080-1920+0".
    const auto offset = [](int value) { return (value < 0 ? "-" : "+") + std::to_string(value < 0 ? -value : value); };
    return std::to_string(rect.width) + "x" + std::to_string(rect.height) + offset(rect.x) + offset(rect.y);
}

// With monitors 1920x1080+0+0 and 1280x1024+1920+0, a 1280x720 window at 1500,100 has its centre
// at 2140,460 and so belongs to the second, though its left edge is on the first. Where mirrored
// monitors overlap, the earlier one wins.
ScreenRect compute_display_of_window(std::span<const ScreenRect> monitors, std::optional<std::size_t> primary,
                                     const ScreenRect& window, const ScreenRect& screen) {
    if (monitors.empty()) return screen;
    const int centre_x = window.x + window.width / 2;
    const int centre_y = window.y + window.height / 2;
    for (const ScreenRect& monitor : monitors)
        if (holds(monitor, centre_x, centre_y)) return monitor;
    if (primary && *primary < monitors.size()) return monitors[*primary];
    return monitors.front();
}

std::optional<X11Placement> query_x11_placement(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to know its layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    const Window own = info.info.x11.window;

    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, own, &attributes) == 0) return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    // The position in attributes is relative to the parent, which may be a window manager's frame;
    // translating the window's own corner gives root coordinates, comparable with the monitors.
    if (XTranslateCoordinates(display, own, attributes.root, 0, 0, &x, &y, &child) == 0) return std::nullopt;
    XWindowAttributes root;
    // The root's size is the fallback display, and its all_event_masks joins the selections of all
    // clients, so another client's redirect shows up here.
    if (XGetWindowAttributes(display, attributes.root, &root) == 0) return std::nullopt;

    X11Placement placement;
    placement.window = {x, y, attributes.width, attributes.height};
    // A window manager is the one client that redirects the root window's children.
    placement.window_manager = (root.all_event_masks & SubstructureRedirectMask) != 0;
    const Monitors monitors = read_monitors(display, attributes.root);
    placement.display =
        compute_display_of_window(monitors.rects, monitors.primary, placement.window, {0, 0, root.width, root.height});
    return placement;
}

void place_over_display(SDL_Window* window, const ScreenRect& display) {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_FALSE);
    // Read only after full screen and border are gone, since either change can move or resize the
    // window. Without an answer both position and size are set.
    const std::optional<X11Placement> now = query_x11_placement(window);
    if (!now || now->window.x != display.x || now->window.y != display.y)
        SDL_SetWindowPosition(window, display.x, display.y);
    if (!now || now->window.width != display.width || now->window.height != display.height)
        SDL_SetWindowSize(window, display.width, display.height);
}

void DisplayCover::cover(SDL_Window* window, std::string_view video_driver) {
    std::optional<X11Placement> placement = query_x11_placement(window);
    if (!placement) {
        log::info(target, "full screen: by the " + std::string(video_driver) + " video driver");
        return;
    }
    if (placement->window_manager) {
        // The window manager carries the request out in its own time.
        const auto deadline = std::chrono::steady_clock::now() + window_manager_grace;
        // Each pass compares against a newly read display, so a monitor change during the wait is
        // taken into account.
        while (placement && placement->window != placement->display && std::chrono::steady_clock::now() < deadline) {
            SDL_PumpEvents();  // answers the window manager's pings
            SDL_Delay(10);
            placement = query_x11_placement(window);
        }
        if (!placement) return;
        if (placement->window == placement->display) {
            log::info(target, "full screen: the window manager made the window cover the display " +
                                  describe(placement->display));
            return;
        }
    }
    // Reached at once when no window manager runs, or after the grace period when one left the
    // window elsewhere.
    place_over_display(window, placement->display);
    placed_over_ = placement->display;
    next_check_ = std::chrono::steady_clock::now() + cover_check_interval;
    const std::string why = placement->window_manager
                                ? "the window manager left the window at " + describe(placement->window)
                                : std::string("no window manager runs");
    log::info(target, "full screen: " + why + "; the board placed a borderless window over the display " +
                          describe(placement->display));
}

void DisplayCover::keep_covered(SDL_Window* window, std::chrono::steady_clock::time_point now) {
    if (!placed_over_ || now < next_check_) return;
    // Moved on before the query, so a failed query also waits a full interval before the next try.
    next_check_ = now + cover_check_interval;
    const std::optional<X11Placement> placement = query_x11_placement(window);
    // Compares the display with the one last covered, not with the window: a change from
    // 1920x1080+0+0 to 1280x720+0+0 triggers a new placement, a moved window on an unchanged
    // display does not.
    if (!placement || placement->display == *placed_over_) return;
    place_over_display(window, placement->display);
    placed_over_ = placement->display;
    log::info(target,
              "full screen: the display is now " + describe(placement->display) + "; the board window follows it");
}

}  // namespace merovan
