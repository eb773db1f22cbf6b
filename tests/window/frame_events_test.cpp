/*
 * Checks how a queue of SDL events spreads a burst of input over frames, so that a toolkit reading
 * its input once per frame sees each press and release. Small builders make the events by hand,
 * and a table test feeds them in frame by frame and compares short texts of what comes out. The
 * other tests drive the queue directly to check the pointer state, whether events still wait, and
 * what happens in a flood. In each of them events are added first and then taken with one call per
 * frame, and that call also moves the pointer state on.
 */
#include "window/frame_events.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

// Fields not set here stay zero. The key symbol depends on SDL's current key map, but the expected
// texts are built from the scancode, so the keyboard layout does not change them.
SDL_Event key(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event text(const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed buffer is cut, and the result still ends with a zero.
    std::snprintf(event.text.text, sizeof(event.text.text), "%s", typed);
    return event;
}

// `which` is SDL's button number: 1 is the left button, 3 the right. The position does not appear
// in the texts of the table test, so only the pointer test would notice a wrong one.
SDL_Event button(Uint8 which, bool down, int x = 0, int y = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL reports window changes under one event type; the kind of change is in this second id.
SDL_Event window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event motion(int x = 0, int y = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// "Backspace+", "Backspace-", "text a", "button 1+", "focus lost", "motion".
std::string describe(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A repeat is written like a first press, so a held Down key gives "Down+" again in
            // later frames.
            return std::string(SDL_GetScancodeName(event.key.keysym.scancode)) +
                   (event.type == SDL_KEYDOWN ? "+" : "-");
        case SDL_TEXTINPUT: return std::string("text ") + event.text.text;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return "button " + std::to_string(event.button.button) + (event.type == SDL_MOUSEBUTTONDOWN ? "+" : "-");
        // Only the loss of focus is told apart; other window events, such as the pointer leaving,
        // all read "window".
        case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost" : "window";
        case SDL_MOUSEMOTION: return "motion";
        default: return "other";
    }
}

// What the toolkit is handed in each frame when `arrivals[i]` arrive before frame i (frames after
// the last arrival get nothing new), until nothing is held.
std::vector<std::vector<std::string>> handed_per_frame(const std::vector<std::vector<SDL_Event>>& arrivals) {
    // One queue serves all the frames, because both the held events and the knowledge of which
    // keys are down must carry over from frame to frame.
    FrameEvents events;
    std::vector<std::vector<std::string>> frames;
    // Runs through all the arrivals, even empty ones, and then for as long as something is held.
    // Six changes of one key arriving before frame 0 therefore give six frames, and no arrivals at
    // all give none.
    for (std::size_t frame = 0; frame < arrivals.size() || events.holding(); ++frame) {
        // New events join behind those still held: after "X+" the held "X-" and "motion" come out
        // before the new "text y".
        if (frame < arrivals.size())
            for (const SDL_Event& event : arrivals[frame]) events.add(event);
        std::vector<std::string> handed;
        // Called once per pass, since each call takes the events of a whole frame.
        for (const SDL_Event& event : events.for_this_frame()) handed.push_back(describe(event));
        frames.push_back(std::move(handed));
        // Stops after 101 frames, so that such a fault shows as a failed comparison and not as a
        // test that hangs.
        if (frames.size() > 100) break;  // a fault that never lets go
    }
    return frames;
}

// An event that has to wait makes everything behind it wait too, which keeps the order. With A+,
// a, B+, A-, b, B- the release of A is the second change of A, so it is held; "b" and the release
// of B follow it into the next frame, where each key again changes once. Pointer moves add two
// rules: a move behind a press waits a frame, and so does a button's release behind the moves of
// its drag.
TEST(FrameEvents, a_key_changes_at_most_once_per_frame_and_the_order_is_kept) {
    using Frames = std::vector<std::vector<std::string>>;
    struct Case {
        const char* name;
        // The outer index is the frame, the inner list the events that arrive before it, in order.
        std::vector<std::vector<SDL_Event>> arrivals;
        // Can have more frames than `arrivals`, as held events need frames of their own.
        Frames handed;
    };
    const SDL_Scancode bs = SDL_SCANCODE_BACKSPACE;
    const Case cases[] = {
        {"three quick presses of one key: each press and each release in a frame of its own",
         {{key(bs, true), key(bs, false), key(bs, true), key(bs, false), key(bs, true), key(bs, false)}},
         {{"Backspace+"}, {"Backspace-"}, {"Backspace+"}, {"Backspace-"}, {"Backspace+"}, {"Backspace-"}}},
        {"a press and release in one frame, nothing else",
         {{key(SDL_SCANCODE_PAGEDOWN, true), key(SDL_SCANCODE_PAGEDOWN, false)}},
         {{"PageDown+"}, {"PageDown-"}}},
        {"keys typed over each other: the later events wait behind the held one",
         {{key(SDL_SCANCODE_A, true), text("a"), key(SDL_SCANCODE_B, true), key(SDL_SCANCODE_A, false), text("b"),
           key(SDL_SCANCODE_B, false)}},
         {{"A+", "text a", "B+"}, {"A-", "text b", "B-"}}},
        {"a shortcut with a modifier: the modifier's release waits behind the key's",
         {{key(SDL_SCANCODE_LSHIFT, true), key(SDL_SCANCODE_TAB, true), key(SDL_SCANCODE_TAB, false),
           key(SDL_SCANCODE_LSHIFT, false)}},
         {{"Left Shift+", "Tab+"}, {"Tab-", "Left Shift-"}}},
        {"a key held down: its repeats change nothing and pass",
         {{key(SDL_SCANCODE_DOWN, true)},
          {key(SDL_SCANCODE_DOWN, true, true), key(SDL_SCANCODE_DOWN, true, true)},
          {key(SDL_SCANCODE_DOWN, false)}},
         {{"Down+"}, {"Down+", "Down+"}, {"Down-"}}},
        {"a release of a key the toolkit never saw go down passes",
         {{key(SDL_SCANCODE_SPACE, false), key(SDL_SCANCODE_SPACE, true)}},
         {{"Space-", "Space+"}}},
        {"a release and the next press of one key in one frame are two changes",
         {{key(SDL_SCANCODE_SPACE, true)}, {key(SDL_SCANCODE_SPACE, false), key(SDL_SCANCODE_SPACE, true)}, {}},
         {{"Space+"}, {"Space-"}, {"Space+"}}},
        {"held events come before those of the next frame",
         {{key(SDL_SCANCODE_X, true), key(SDL_SCANCODE_X, false), motion()}, {text("y")}},
         {{"X+"}, {"X-", "motion", "text y"}}},
        {"two clicks in one frame",
         {{button(1, true), button(1, false), button(1, true), button(1, false)}},
         {{"button 1+"}, {"button 1-"}, {"button 1+"}, {"button 1-"}}},
        {"keys and buttons are apart",
         {{button(1, true), key(SDL_SCANCODE_RETURN, true), button(3, true), button(1, false)}},
         {{"button 1+", "Return+", "button 3+"}, {"button 1-"}}},
        {"moves alone: all in one frame, the toolkit reads the last place",
         {{motion(1, 1), motion(2, 2), motion(3, 3)}},
         {{"motion", "motion", "motion"}}},
        {"a move after a press waits, so the press is seen where it happened; the release waits behind the moves",
         {{motion(10, 10), button(1, true, 10, 10), motion(20, 10), motion(30, 10), button(1, false, 30, 10)}},
         {{"motion", "button 1+"}, {"motion", "motion"}, {"button 1-"}}},
        {"a drag over frames: each frame its moves, the release a frame after the last of them",
         {{button(1, true, 5, 5)}, {motion(6, 5), motion(7, 5)}, {motion(9, 5), button(1, false, 9, 5)}},
         {{"button 1+"}, {"motion", "motion"}, {"motion"}, {"button 1-"}}},
        {"a flick: press, ten moves and the release in one burst take three frames",
         {{button(1, true, 0, 5), motion(1, 5), motion(2, 5), motion(3, 5), motion(4, 5), motion(5, 5), motion(6, 5),
           motion(7, 5), motion(8, 5), motion(9, 5), motion(10, 5), button(1, false, 10, 5)}},
         {{"button 1+"},
          {"motion", "motion", "motion", "motion", "motion", "motion", "motion", "motion", "motion", "motion"},
          {"button 1-"}}},
        {"a tap: a move, the press and the release; the release waits behind the press, not behind the move",
         {{motion(4, 4), button(1, true, 4, 4), button(1, false, 4, 4)}},
         {{"motion", "button 1+"}, {"button 1-"}}},
        {"a press after a move is not held: a click acts where the pointer went",
         {{motion(4, 4), motion(8, 8), button(1, true, 8, 8)}, {button(1, false, 8, 8)}},
         {{"motion", "motion", "button 1+"}, {"button 1-"}}},
        {"the toolkit lets go of the keys when the window loses the focus",
         {{key(SDL_SCANCODE_C, true)}, {window(SDL_WINDOWEVENT_FOCUS_LOST), key(SDL_SCANCODE_C, true)}},
         {{"C+"}, {"focus lost", "C+"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole lists are compared, so an extra or missing frame fails as well as a wrong event.
        EXPECT_EQ(handed_per_frame(c.arrivals), c.handed);
    }
}

// The pointer the toolkit is given follows the handed events only: a press is seen at its own
// place, held events do not move it early, and a pointer that left the window is nowhere.
TEST(FrameEvents, the_pointer_follows_the_handed_events) {
    FrameEvents events;
    EXPECT_FALSE(events.pointer().known);
    // The first move and the press go out together; the move to 180 comes after the press and
    // stays held, so the pointer must still read 100 after this frame.
    events.add(motion(100, 40));
    events.add(button(1, true, 100, 40));
    events.add(motion(180, 40));
    // The returned events are not needed here; the call is made because it updates the pointer.
    events.for_this_frame();
    EXPECT_TRUE(events.pointer().known);
    EXPECT_EQ(events.pointer().x, 100.0F);
    EXPECT_EQ(events.pointer().y, 40.0F);
    EXPECT_TRUE(events.pointer().down(1));
    // Buttons are tracked one by one: pressing button 1 leaves button 3 up.
    EXPECT_FALSE(events.pointer().down(3));

    // The release queues behind the held move to 180, so two more frames are needed to hand over
    // both.
    events.add(button(1, false, 180, 40));
    events.for_this_frame();  // the drag's move, with the button still held
    EXPECT_EQ(events.pointer().x, 180.0F);
    EXPECT_TRUE(events.pointer().down(1));
    events.for_this_frame();  // then the release where it ended
    EXPECT_EQ(events.pointer().x, 180.0F);
    EXPECT_FALSE(events.pointer().down(1));

    // No button is down at this point, so leaving the window makes the pointer's place unknown.
    events.add(window(SDL_WINDOWEVENT_LEAVE));
    events.for_this_frame();
    EXPECT_FALSE(events.pointer().known);
    events.add(motion(3, 4));  // back over the window, as a touch or an absolute move places it
    events.for_this_frame();
    EXPECT_TRUE(events.pointer().known);
    EXPECT_EQ(events.pointer().x, 3.0F);

    // A drag that leaves the window goes on: its button is still down, its place still known.
    events.add(button(1, true, 3, 4));
    // The press gets a frame of its own; otherwise the move after it would be held, and the checks
    // below would still see the old place.
    events.for_this_frame();
    // A place left of the window's edge is kept as it is, not clamped to 0.
    events.add(motion(-20, 4));
    events.add(window(SDL_WINDOWEVENT_LEAVE));
    events.for_this_frame();
    EXPECT_TRUE(events.pointer().known);
    EXPECT_EQ(events.pointer().x, -20.0F);
    EXPECT_TRUE(events.pointer().down(1));
}

TEST(FrameEvents, holding_says_whether_events_wait_for_a_later_frame) {
    FrameEvents events;
    EXPECT_FALSE(events.holding());
    events.add(key(SDL_SCANCODE_A, true));
    events.add(key(SDL_SCANCODE_A, false));
    // Counts events that were just added as well as those left over from an earlier frame.
    EXPECT_TRUE(events.holding());  // nothing handed yet
    EXPECT_EQ(events.for_this_frame().size(), 1u);
    EXPECT_TRUE(events.holding());
    EXPECT_EQ(events.for_this_frame().size(), 1u);
    EXPECT_FALSE(events.holding());
    // Asking for a frame when nothing waits is allowed and gives an empty list.
    EXPECT_TRUE(events.for_this_frame().empty());
}

// Twice the cap of presses and releases of one key: once more than the cap wait, they all go in one
// frame, so the queue stays bounded; the frames before take one change each.
TEST(FrameEvents, a_flood_beyond_the_cap_is_handed_over_at_once) {
    FrameEvents events;
    // Each pair is two events, so this queues twice `max_held`.
    const std::size_t pairs = FrameEvents::max_held;
    for (std::size_t i = 0; i < pairs; ++i) {
        events.add(key(SDL_SCANCODE_Q, true));
        events.add(key(SDL_SCANCODE_Q, false));
    }
    // Above the cap the rule of one change per key and frame is given up: presses and releases of
    // the same key all come out of this one call.
    EXPECT_EQ(events.for_this_frame().size(), 2 * pairs);
    EXPECT_FALSE(events.holding());

    // Half as many pairs as the cap make no more than `max_held` events, which does not exceed it.
    // The same queue is used again, to show that the pacing returns after a flood.
    for (std::size_t i = 0; i < FrameEvents::max_held / 2; ++i) {
        events.add(key(SDL_SCANCODE_Q, true));
        events.add(key(SDL_SCANCODE_Q, false));
    }
    // The flood ended with a release, so Q counts as up: its press goes out alone and the release
    // behind it holds back the rest.
    EXPECT_EQ(events.for_this_frame().size(), 1u);
    EXPECT_TRUE(events.holding());
}

}  // namespace
}  // namespace merovan
