#include "window/frame_events.hpp"

#include <SDL_events.h>

#include <optional>

namespace merovan {
namespace {

static_assert(SDL_NUM_SCANCODES <= 512, "the key states hold SDL's scancodes");

// The input whose state `event` sets, and that state (down or up); none for events that set none.
struct InputChange {
    std::size_t input;
    bool down;
};

std::optional<InputChange> input_change(const SDL_Event& event, std::size_t pointer_base, std::size_t input_count) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto scancode = static_cast<std::size_t>(event.key.keysym.scancode);
            if (scancode >= pointer_base) return std::nullopt;
            return InputChange{scancode, event.type == SDL_KEYDOWN};
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::size_t input = pointer_base + event.button.button;
            if (input >= input_count) return std::nullopt;
            return InputChange{input, event.type == SDL_MOUSEBUTTONDOWN};
        }
        default: return std::nullopt;
    }
}

bool loses_focus(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
}

bool is_pointer_button(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
}

// What `event` tells of the pointer. Touches arrive as such events too (SDL's synthetic mouse).
void follow_pointer(const SDL_Event& event, PointerState& pointer) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            pointer.known = true;
            pointer.x = static_cast<float>(event.motion.x);
            pointer.y = static_cast<float>(event.motion.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            pointer.known = true;
            pointer.x = static_cast<float>(event.button.x);
            pointer.y = static_cast<float>(event.button.y);
            if (event.button.button < 1 || event.button.button > 8) return;
            const auto bit = static_cast<std::uint8_t>(1U << (event.button.button - 1));
            pointer.buttons = event.type == SDL_MOUSEBUTTONDOWN ? static_cast<std::uint8_t>(pointer.buttons | bit)
                                                                : static_cast<std::uint8_t>(pointer.buttons & ~bit);
            return;
        }
        case SDL_WINDOWEVENT:
            // A drag that leaves the window goes on (SDL keeps sending its motion); a pointer that
            // simply left is over nothing of the board's.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE && pointer.buttons == 0) pointer.known = false;
            return;
        default: return;
    }
}

}  // namespace

FrameEvents::FrameEvents() = default;
FrameEvents::~FrameEvents() = default;

bool FrameEvents::holding() const { return waiting_.size() > handed_; }

void FrameEvents::drop_handed() {
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(handed_));
    handed_ = 0;
}

void FrameEvents::add(const SDL_Event& event) {
    drop_handed();
    waiting_.push_back(event);
}

std::span<const SDL_Event> FrameEvents::for_this_frame() {
    drop_handed();
    const bool flooded = waiting_.size() > max_held;
    std::bitset<input_count> changed;  // inputs whose state this frame has already changed
    bool button_changed = false;       // a pointer button changed in this frame
    bool moved = false;                // the pointer moved in this frame
    std::size_t count = 0;
    for (; count < waiting_.size(); ++count) {
        const SDL_Event& event = waiting_[count];
        if (const auto change = input_change(event, pointer_base, input_count);
            change && down_[change->input] != change->down) {
            if (changed[change->input] && !flooded) break;
            // A drag's moves are applied only while its button is held: a release after moves
            // waits, so the toolkit sees the button still down at the drag's last place first.
            if (moved && !change->down && is_pointer_button(event) && !flooded) break;
            changed.set(change->input);
            down_.set(change->input, change->down);
            button_changed = button_changed || is_pointer_button(event);
        }
        // The toolkit reads one position a frame: a move after a press or release waits, so that
        // the press is seen where it happened.
        if (event.type == SDL_MOUSEMOTION && button_changed && !flooded) break;
        moved = moved || event.type == SDL_MOUSEMOTION;
        follow_pointer(event, pointer_);
        // The toolkit lets go of every key when the window loses the focus.
        if (loses_focus(event))
            for (std::size_t key = 0; key < pointer_base; ++key) down_.reset(key);
    }
    handed_ = count;
    return {waiting_.data(), count};
}

}  // namespace merovan
