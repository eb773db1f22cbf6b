/*
 * Records what the toolkit lays out and writes in a frame by standing in front of five of its
 * functions. The linker's --wrap option sends calls to the `__wrap_` version and offers the
 * original as `__real_`. The GetID wrapper remembers the text behind an identity, the ItemAdd
 * wrapper looks it up to label the item, and the three text wrappers note each string and where it
 * lands. They share one log, which the first wrapped call or query of a new frame empties.
 */
#include "support/imgui_item_log.hpp"

#include <cstring>
#include <unordered_map>

namespace merovan::testing {
namespace {

// The toolkit is single-threaded and so are the tests that draw; the log is the one place the
// wrapped calls can write to.
ItemLog log_of_frame;
std::unordered_map<ImGuiID, std::string> labels;  // identities made from texts in this frame

// The frame counter rises in NewFrame, so the log of frame 7 can still be read after its Render
// and is dropped at the first call in frame 8. Without a context the log stays as it is.
void start_frame_if_new() {
    if (ImGui::GetCurrentContext() == nullptr) return;
    const int frame = ImGui::GetFrameCount();
    if (frame == log_of_frame.frame) return;
    log_of_frame = ItemLog{};
    log_of_frame.frame = frame;
    labels.clear();
}

// "Save##file" gives "Save", and "##close" gives an empty text.
std::string_view visible(std::string_view label) {
    const std::size_t hashes = label.find("##");
    return hashes == std::string_view::npos ? label : label.substr(0, hashes);
}

// Notes a text drawn at `box` in the current window, in the current text colour, as far as the
// window's clipping (and `clip`, when given) leaves it.
void note_drawn(std::string text, ImRect box, const ImRect* clip = nullptr) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window == nullptr) return;
    // A box from 10 to 50 clipped to 20 to 40 becomes 20 to 40; one wholly outside collapses onto
    // the edge and is dropped below for having no width or no height.
    box.ClipWithFull(ImRect(window->DrawList->GetClipRectMin(), window->DrawList->GetClipRectMax()));
    if (clip != nullptr) box.ClipWithFull(*clip);
    if (box.GetWidth() <= 0.0F || box.GetHeight() <= 0.0F) return;
    log_of_frame.placed.push_back(
        DrawnText{std::move(text), box, ImGui::GetColorU32(ImGuiCol_Text), std::string(window->Name)});
}

}  // namespace

// Matches the full label or its visible part: "Save" finds both "Save##a" and "Save##b", in the
// order they were submitted. A label with no visible part, such as "##x", matches only in full.
// The pointers lead into the log, so they must not be used once a new frame has begun.
std::vector<const LoggedItem*> ItemLog::find(std::string_view label) const {
    std::vector<const LoggedItem*> found;
    for (const LoggedItem& item : items)
        if (item.label == label || (!visible(item.label).empty() && visible(item.label) == label))
            found.push_back(&item);
    return found;
}

// `texts` also holds strings that were clipped away, so a match here means the text was submitted,
// not that it can be seen; `placed` holds only what clipping left.
bool ItemLog::shows(std::string_view text) const {
    for (const std::string& drawn : texts)
        if (drawn == text) return true;
    return false;
}

bool ItemLog::shows_part(std::string_view part) const {
    for (const std::string& drawn : texts)
        if (drawn.find(part) != std::string::npos) return true;
    return false;
}

const ItemLog& item_log() {
    start_frame_if_new();
    return log_of_frame;
}

std::string describe(const LoggedItem& item) {
    return "\"" + item.label + "\" (" + item.window + ") at " + std::to_string(item.rect.Min.x) + "," +
           std::to_string(item.rect.Min.y);
}

}  // namespace merovan::testing

using merovan::testing::LoggedItem;

// The wrapped toolkit calls. Each records what it saw and calls the real function.
extern "C" {

// These names are mangled C++ symbols, which encode the parameter types, so a change of a toolkit
// signature needs a new name here and in the wrapper below. The linker redirects only undefined
// references: a call from within the object file that defines the function does not pass through
// the wrapper.
bool __real__ZN5ImGui7ItemAddERK6ImRectjPS1_i(const ImRect& bb, ImGuiID id, const ImRect* nav_bb, ImGuiItemFlags flags);
ImGuiID __real__ZN11ImGuiWindow5GetIDEPKcS1_(ImGuiWindow* window, const char* str, const char* str_end);
void __real__ZN5ImGui10RenderTextE6ImVec2PKcS2_b(ImVec2 pos, const char* text, const char* text_end,
                                                 bool hide_after_hash);
void __real__ZN5ImGui17RenderTextClippedERK6ImVec2S2_PKcS4_PS1_S2_PK6ImRect(const ImVec2& pos_min,
                                                                            const ImVec2& pos_max, const char* text,
                                                                            const char* text_end,
                                                                            const ImVec2* text_size,
                                                                            const ImVec2& align, const ImRect* clip);
void __real__ZN5ImGui17RenderTextWrappedE6ImVec2PKcS2_f(ImVec2 pos, const char* text, const char* text_end,
                                                        float wrap_width);

bool __wrap__ZN5ImGui7ItemAddERK6ImRectjPS1_i(const ImRect& bb, ImGuiID id, const ImRect* nav_bb,
                                              ImGuiItemFlags flags) {
    using namespace merovan::testing;
    if (id != 0) {
        start_frame_if_new();
        const ImGuiWindow* window = ImGui::GetCurrentWindow();
        // contains() is asked first because labels[id] alone would add an empty entry. An identity
        // that was not made from a text in this frame leaves the label empty.
        LoggedItem item{id, bb, labels.contains(id) ? labels[id] : std::string(),
                        window != nullptr ? std::string(window->Name) : std::string()};
        // Stops at the first match, so an identity used three times gives two duplicates, while
        // `items` gets all three.
        for (const LoggedItem& earlier : log_of_frame.items)
            if (earlier.id == id) {
                log_of_frame.duplicates.push_back(item);
                break;
            }
        log_of_frame.items.push_back(std::move(item));
    }
    // Called after the recording, so items that the toolkit then reports as clipped are in the log
    // too.
    return __real__ZN5ImGui7ItemAddERK6ImRectjPS1_i(bb, id, nav_bb, flags);
}

// Stands in for a member function, so the object arrives as the first argument. The real call
// comes first because its result is the key for the text. A null `str_end` means that the text
// runs to its terminating NUL.
ImGuiID __wrap__ZN11ImGuiWindow5GetIDEPKcS1_(ImGuiWindow* window, const char* str, const char* str_end) {
    const ImGuiID id = __real__ZN11ImGuiWindow5GetIDEPKcS1_(window, str, str_end);
    merovan::testing::start_frame_if_new();
    merovan::testing::labels[id] = str_end != nullptr ? std::string(str, str_end) : std::string(str);
    return id;
}

void __wrap__ZN5ImGui10RenderTextE6ImVec2PKcS2_b(ImVec2 pos, const char* text, const char* text_end,
                                                 bool hide_after_hash) {
    merovan::testing::start_frame_if_new();
    std::string drawn = text_end != nullptr ? std::string(text, text_end) : std::string(text);
    // Cut before measuring, so that the noted box covers only the visible part; the real function
    // still gets the whole text and does its own cutting.
    if (hide_after_hash) drawn = std::string(merovan::testing::visible(drawn));
    const ImVec2 size = ImGui::CalcTextSize(drawn.c_str());
    merovan::testing::note_drawn(drawn, ImRect(pos, ImVec2(pos.x + size.x, pos.y + size.y)));
    merovan::testing::log_of_frame.texts.push_back(std::move(drawn));
    __real__ZN5ImGui10RenderTextE6ImVec2PKcS2_b(pos, text, text_end, hide_after_hash);
}

void __wrap__ZN5ImGui17RenderTextClippedERK6ImVec2S2_PKcS4_PS1_S2_PK6ImRect(const ImVec2& pos_min,
                                                                            const ImVec2& pos_max, const char* text,
                                                                            const char* text_end,
                                                                            const ImVec2* text_size,
                                                                            const ImVec2& align, const ImRect* clip) {
    merovan::testing::start_frame_if_new();
    const std::string drawn = text_end != nullptr ? std::string(text, text_end) : std::string(text);
    const std::string shown(merovan::testing::visible(drawn));
    // Placed as the toolkit places it: aligned inside pos_min..pos_max, clipped to `clip` or that box.
    const ImVec2 size = text_size != nullptr ? *text_size : ImGui::CalcTextSize(shown.c_str());
    ImVec2 at = pos_min;
    // With a box from 100 to 200, a text 40 wide and align 0.5, x becomes 100 + (200 - 100 - 40) *
    // 0.5 = 130. For a text 140 wide the sum would give 80, and ImMax keeps it at 100, so the
    // overflow is clipped on the right only.
    if (align.x > 0.0F) at.x = ImMax(at.x, at.x + (pos_max.x - at.x - size.x) * align.x);
    if (align.y > 0.0F) at.y = ImMax(at.y, at.y + (pos_max.y - at.y - size.y) * align.y);
    const ImRect bounds = clip != nullptr ? *clip : ImRect(pos_min, pos_max);
    merovan::testing::note_drawn(shown, ImRect(at, ImVec2(at.x + size.x, at.y + size.y)), &bounds);
    merovan::testing::log_of_frame.texts.push_back(shown);
    __real__ZN5ImGui17RenderTextClippedERK6ImVec2S2_PKcS4_PS1_S2_PK6ImRect(pos_min, pos_max, text, text_end, text_size,
                                                                           align, clip);
}

void __wrap__ZN5ImGui17RenderTextWrappedE6ImVec2PKcS2_f(ImVec2 pos, const char* text, const char* text_end,
                                                        float wrap_width) {
    merovan::testing::start_frame_if_new();
    std::string drawn = text_end != nullptr ? std::string(text, text_end) : std::string(text);
    // The wrap width makes this the size of the whole block of lines. The string itself is stored
    // unbroken, so shows_part() also finds words that wrapping put on different lines.
    const ImVec2 size = ImGui::CalcTextSize(drawn.c_str(), nullptr, false, wrap_width);
    merovan::testing::note_drawn(drawn, ImRect(pos, ImVec2(pos.x + size.x, pos.y + size.y)));
    merovan::testing::log_of_frame.texts.push_back(std::move(drawn));
    __real__ZN5ImGui17RenderTextWrappedE6ImVec2PKcS2_f(pos, text, text_end, wrap_width);
}

}  // extern "C"
