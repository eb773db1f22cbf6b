#pragma once
// Full screen without a window manager. On X11 SDL's full screen is a request to the window
// manager; where none runs (X started with the board as its only client, as on a signage PC) the
// window stays at its windowed size. These helpers read where the X server really has the window
// and which display it is on, and place a borderless window over that display; DisplayCover does
// it for the board's window and follows the display's size from then on.

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct SDL_Window;

namespace merovan {

/// A rectangle of the screen in pixels, in the root window's coordinates.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

/// "1920x1080+0+0", as X11 writes geometries.
std::string describe(const ScreenRect& rect);

/// The display holding the centre of `window`: among `monitors`, the first that holds it, else the
/// one at `primary` (when it is an index of `monitors`), else the first; `screen` when there is none.
ScreenRect compute_display_of_window(std::span<const ScreenRect> monitors, std::optional<std::size_t> primary,
                                     const ScreenRect& window, const ScreenRect& screen);

/// Where the X server has a window, read from the server itself (SDL's own window size is what it
/// asked for, not what it got).
struct X11Placement {
    ScreenRect window;            // the window's inside, without a window manager's frame
    ScreenRect display;           // the display (monitor) the window is on
    bool window_manager = false;  // some client manages the top-level windows
};

/// The X server's view of `window`; nothing when the window is not on an X11 display.
std::optional<X11Placement> query_x11_placement(SDL_Window* window);

/// Takes `window` out of SDL's full-screen state and makes it a borderless window at `display`'s
/// origin and of its size (only what differs is changed: SDL waits for every change to show).
void place_over_display(SDL_Window* window, const ScreenRect& display);

/// The full-screen board window over its display, whatever runs the X server.
class DisplayCover {
public:
    /// Makes the full-screen `window` cover its display: a window manager gets a while to do it,
    /// else the board places the window itself. The log says which. Nothing off X11.
    void cover(SDL_Window* window, std::string_view video_driver);

    /// Once the board placed the window itself: follows a change of the display's size (looked at
    /// once a second).
    void keep_covered(SDL_Window* window, std::chrono::steady_clock::time_point now);

private:
    std::optional<ScreenRect> placed_over_;  // set when the board itself placed the window over the display
    std::chrono::steady_clock::time_point next_check_{};
};

}  // namespace merovan
