#pragma once
// What the GUI toolkit's widgets did in the last frame, seen from inside the toolkit: every item
// they added (its identity, its rectangle and the label its identity was made from) and every
// text they drew. Linked into a test program, it wraps the toolkit's own calls (the linker's
// --wrap of ItemAdd, ImGuiWindow::GetID and the RenderText functions), so the code under test is
// unchanged. The log starts afresh with each new frame of the current context.
//
// Two items with one identity in one frame are the fault this finds: the toolkit then treats them
// as one (a click on either works on both, or on neither).

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan::testing {

struct LoggedItem {
    ImGuiID id = 0;
    ImRect rect;
    std::string label;   // the text the identity was made from ("SAVE & APPLY", "##paste_text"); may be empty
    std::string window;  // the window's name
};

/// A text as the toolkit drew it: where and in what colour.
struct DrawnText {
    std::string text;
    ImRect rect;         // the part of the text's box left inside the clipping rectangle, screen points
    ImU32 colour = 0;    // the text colour the toolkit drew it in (the style's alpha applied)
    std::string window;  // the window's name
};

struct ItemLog {
    int frame = -1;                      // the toolkit's frame count the log is about
    std::vector<LoggedItem> items;       // every item with an identity, in drawing order
    std::vector<std::string> texts;      // every text drawn, in drawing order
    std::vector<DrawnText> placed;       // every text drawn and not clipped away entirely, with place and colour
    std::vector<LoggedItem> duplicates;  // items whose identity an earlier item of the frame had

    /// The items whose label, before any "##", is `label` (or whose whole label is `label`).
    std::vector<const LoggedItem*> find(std::string_view label) const;
    /// True when a drawn text equals `text`.
    bool shows(std::string_view text) const;
    /// True when a drawn text contains `part`.
    bool shows_part(std::string_view part) const;
};

/// The log of the last frame the toolkit drew.
const ItemLog& item_log();

/// "label (window) at x,y" for failure messages.
std::string describe(const LoggedItem& item);

}  // namespace merovan::testing
