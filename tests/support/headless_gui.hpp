#pragma once
// A GUI toolkit context without a window or GPU: frames are laid out and recorded (see
// imgui_item_log.hpp) but not rendered. Tests drive the pointer and the keyboard by hand, frame by
// frame, to click through windows and type into their fields.

#include "support/imgui_item_log.hpp"

#include <imgui.h>

#include <functional>
#include <string_view>

namespace merovan::testing {

class HeadlessGui {
public:
    explicit HeadlessGui(ImVec2 display = ImVec2(1280.0F, 800.0F));
    ~HeadlessGui();
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

    /// One frame: the input set so far, `draw()`, then the end of the frame.
    void frame(const std::function<void()>& draw);

    /// Clicks the middle of the item labelled `label` (the `index`-th when there are several) over
    /// four frames: one to settle the layout, point, press, release. False when there is no such item.
    bool click(std::string_view label, const std::function<void()>& draw, std::size_t index = 0);

    /// The same for the item with identity `id` (one made by the toolkit itself, such as a
    /// window's close button).
    bool click_id(ImGuiID id, const std::function<void()>& draw);

    /// Types `text` into the focused field in one frame.
    void type(std::string_view text, const std::function<void()>& draw);

    /// Presses and releases a key over two frames.
    void press(ImGuiKey key, const std::function<void()>& draw);

    ImGuiContext* context() const { return context_; }

private:
    bool click_at(ImVec2 point, const std::function<void()>& draw);

    ImGuiContext* context_;
};

}  // namespace merovan::testing
