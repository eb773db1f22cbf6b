/*
 * Queues SDL events and hands them out frame by frame, so that a press and its release arriving
 * together reach different frames. add appends; for_this_frame returns the front of the queue up
 * to the first event that would flip one input a second time, and the rest waits, which holding
 * reports. Handed events stay queued until the next add or for_this_frame erases them, so the
 * returned span may be used only until then.
 */
#include "app/frame_events.hpp"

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

// A scancode or button outside its range gives none: the event still reaches the frame but never
// splits it.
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
    std::size_t count = 0;
    for (; count < waiting_.size(); ++count) {
        const SDL_Event& event = waiting_[count];
        if (const auto change = input_change(event, pointer_base, input_count);
            change && down_[change->input] != change->down) {
            // Down, up, down of one key is spread over three frames; a repeated down changes no
            // state and passes. With more than max_held events waiting the splitting stops, so the
            // whole queue goes out at once.
            if (changed[change->input] && !flooded) break;
            changed.set(change->input);
            down_.set(change->input, change->down);
        }
        // The toolkit lets go of every key when the window loses the focus.
        if (loses_focus(event))
            for (std::size_t key = 0; key < pointer_base; ++key) down_.reset(key);
    }
    handed_ = count;
    return {waiting_.data(), count};
}

}  // namespace merovan
