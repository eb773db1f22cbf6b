/*
 * Feeds hand-built SDL events to add_sdl_event one at a time and checks what each leaves in a
 * FrameInput. No window is opened here; the small builders fill in just the event fields a test
 * depends on. A FrameInput gathers results across calls: the kinds of event seen, the key presses
 * in order of arrival, and the last primary click. Tests that judge one event therefore start with
 * a fresh FrameInput, while those about order, repeats or replacement send several events into the
 * same one.
 */
#include "window/sdl_input.hpp"

#include "app/frame_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace merovan {
namespace {

// Leaves key.repeat unset, so the result stands for a first press; a test that needs a held key
// sets the flag on its own copy.
SDL_Event key_down(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event of_type(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// SDL reports window changes under the one type SDL_WINDOWEVENT and tells them apart by this
// second id, a Uint8 field, hence the cast.
SDL_Event window_event(SDL_WindowEventID id) {
    SDL_Event event = of_type(SDL_WINDOWEVENT);
    event.window.event = static_cast<Uint8>(id);
    return event;
}

TEST(FrameInput, window_events_map_to_input_kinds) {
    struct Case {
        const char* name;
        SDL_Event event;
        // nullopt means the event must record no kind at all.
        std::optional<InputEventKind> kind;
    };
    // SDL can also report a finger's touch as a mouse click, marked with SDL_TOUCH_MOUSEID. The
    // finger event already records touch, so counting this one too would enter a single tap twice.
    SDL_Event touch_click = of_type(SDL_MOUSEBUTTONDOWN);
    touch_click.button.which = SDL_TOUCH_MOUSEID;
    // Pinch and twist share one SDL event type, so each sets only its own measure: a change in
    // dDist must give zoom, a change in dTheta rotation.
    SDL_Event pinch = of_type(SDL_MULTIGESTURE);
    pinch.mgesture.dDist = 0.02F;
    SDL_Event twist = of_type(SDL_MULTIGESTURE);
    twist.mgesture.dTheta = 0.1F;
    const Case cases[] = {
        {"text", of_type(SDL_TEXTINPUT), InputEventKind::text},
        {"composition", of_type(SDL_TEXTEDITING), InputEventKind::input_method},
        {"key_down", key_down(SDLK_a), InputEventKind::key},
        {"key_up", of_type(SDL_KEYUP), InputEventKind::key},
        {"click", of_type(SDL_MOUSEBUTTONDOWN), InputEventKind::pointer_button},
        {"release", of_type(SDL_MOUSEBUTTONUP), InputEventKind::pointer_button},
        {"touch_as_mouse", touch_click, std::nullopt},
        {"wheel", of_type(SDL_MOUSEWHEEL), InputEventKind::mouse_wheel},
        {"motion", of_type(SDL_MOUSEMOTION), InputEventKind::pointer_moved},
        {"finger", of_type(SDL_FINGERDOWN), InputEventKind::touch},
        {"finger_moves", of_type(SDL_FINGERMOTION), InputEventKind::touch},
        {"pinch", pinch, InputEventKind::zoom},
        {"twist", twist, InputEventKind::rotation},
        {"leave", window_event(SDL_WINDOWEVENT_LEAVE), InputEventKind::pointer_left},
        {"focus", window_event(SDL_WINDOWEVENT_FOCUS_LOST), InputEventKind::focus_changed},
        {"resize", window_event(SDL_WINDOWEVENT_RESIZED), std::nullopt},
        {"clipboard", of_type(SDL_CLIPBOARDUPDATE), std::nullopt},
        {"quit", of_type(SDL_QUIT), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameInput input;
        add_sdl_event(c.event, input);
        if (c.kind) {
            // Comparing the whole list also catches a kind recorded twice or a second kind beside
            // the right one.
            EXPECT_EQ(input.events, std::vector<InputEventKind>{*c.kind});
        } else {
            EXPECT_TRUE(input.events.empty());
        }
    }
}

TEST(FrameInput, activity_is_every_kind_but_pointer_movement_and_window_matters) {
    // Both lists are kept by hand: a kind added to InputEventKind is checked here only once it is
    // put in one of them.
    const InputEventKind counted[] = {
        InputEventKind::text,     InputEventKind::key,   InputEventKind::pointer_button, InputEventKind::zoom,
        InputEventKind::rotation, InputEventKind::touch, InputEventKind::mouse_wheel};
    const InputEventKind ignored[] = {InputEventKind::pointer_moved, InputEventKind::pointer_left,
                                      InputEventKind::input_method, InputEventKind::focus_changed};
    for (const auto kind : counted) EXPECT_TRUE(counts_as_activity(kind)) << static_cast<int>(kind);
    for (const auto kind : ignored) EXPECT_FALSE(counts_as_activity(kind)) << static_cast<int>(kind);
}

// Escape is not among them: the window adds it once the GUI toolkit has had it (an open drop-down
// takes it first).
TEST(FrameInput, key_presses_are_taken_from_key_down_events) {
    FrameInput input;
    // Eight events go in and five presses come out, in the order sent: the key release, the letter
    // A and Escape leave nothing.
    for (const auto& event :
         {key_down(SDLK_PAGEUP), of_type(SDL_KEYUP), key_down(SDLK_a), key_down(SDLK_HOME), key_down(SDLK_PAGEDOWN),
          key_down(SDLK_ESCAPE), key_down(SDLK_F1), key_down(SDLK_COMMA, KMOD_LCTRL)})
        add_sdl_event(event, input);
    // An ASSERT, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(input.key_presses.size(), 5u);
    EXPECT_EQ(input.key_presses[0].key, BoardKey::page_up);
    EXPECT_EQ(input.key_presses[1].key, BoardKey::home);
    EXPECT_EQ(input.key_presses[2].key, BoardKey::page_down);
    EXPECT_EQ(input.key_presses[3].key, BoardKey::f1);
    EXPECT_EQ(input.key_presses[4].key, BoardKey::comma);
    EXPECT_TRUE(input.key_presses[4].ctrl);
}

// A held key: the day steps go on with the system's repeats, the Owner Center's shortcut acts once
// (it would open and close the window with every repeat).
TEST(FrameInput, repeats_step_the_day_but_never_toggle_the_owner_center) {
    // Takes the event by value, so the flag is set on a copy.
    const auto repeat = [](SDL_Event event) {
        event.key.repeat = 1;
        return event;
    };
    FrameInput input;
    for (const auto& event :
         {key_down(SDLK_PAGEDOWN), repeat(key_down(SDLK_PAGEDOWN)), key_down(SDLK_F1), repeat(key_down(SDLK_F1)),
          repeat(key_down(SDLK_F1)), key_down(SDLK_COMMA, KMOD_LCTRL), repeat(key_down(SDLK_COMMA, KMOD_LCTRL))})
        add_sdl_event(event, input);
    // Of seven events four remain: both Page Downs, one F1 out of three and one Ctrl+comma out of
    // two.
    ASSERT_EQ(input.key_presses.size(), 4u);
    EXPECT_EQ(input.key_presses[0].key, BoardKey::page_down);
    EXPECT_EQ(input.key_presses[1].key, BoardKey::page_down);
    EXPECT_EQ(input.key_presses[2].key, BoardKey::f1);
    EXPECT_EQ(input.key_presses[3].key, BoardKey::comma);
}

TEST(FrameInput, the_owner_center_shortcut_is_f1_or_ctrl_comma) {
    struct Case {
        const char* name;
        SDL_Event key;
        bool shortcut;
    };
    // F1 counts even with Shift held, while comma needs a Ctrl key, left or right; Alt does not
    // stand in for it.
    const Case cases[] = {
        {"f1", key_down(SDLK_F1), true},
        {"shift_f1", key_down(SDLK_F1, KMOD_LSHIFT), true},
        {"ctrl_comma", key_down(SDLK_COMMA, KMOD_LCTRL), true},
        {"right_ctrl_comma", key_down(SDLK_COMMA, KMOD_RCTRL), true},
        {"comma", key_down(SDLK_COMMA), false},
        {"alt_comma", key_down(SDLK_COMMA, KMOD_LALT), false},
        {"ctrl_period", key_down(SDLK_PERIOD, KMOD_LCTRL), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameInput input;
        add_sdl_event(c.key, input);
        // any_of is false for an empty list, so a false case holds both when the key is not
        // recorded and when it is recorded but is not the shortcut.
        EXPECT_EQ(std::ranges::any_of(input.key_presses, is_owner_center_shortcut), c.shortcut);
    }
}

TEST(FrameInput, a_click_is_where_the_primary_button_last_went_down) {
    const auto button = [](Uint32 type, Uint8 which_button, Sint32 x, Sint32 y) {
        SDL_Event event = of_type(type);
        event.button.button = which_button;
        event.button.x = x;
        event.button.y = y;
        return event;
    };
    FrameInput input;
    add_sdl_event(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6), input);
    add_sdl_event(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 8), input);
    // Neither the right button's press at (5, 6) nor the left button's release at (7, 8) may set a
    // click.
    EXPECT_EQ(input.click, std::nullopt);
    add_sdl_event(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40), input);
    // A second press before the input is read replaces the first: (300, 200) is kept and (30, 40)
    // is lost.
    add_sdl_event(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 200), input);
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(input.click, (Vec2{300.0F, 200.0F}));
}

}  // namespace
}  // namespace merovan
