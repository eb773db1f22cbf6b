#pragma once
// The field helpers of the editing pages: drop-down lists over an enum, number fields over every
// integer and float type of the configuration (with or without a range), plain and multi-line
// text fields, and the end of a list editor's frame. Field texts are drawn in ink (they sit on the
// light widget fill); the range of a ranged field is the model's, held by its update_*_on_show
// before the field is drawn.

#include "owner_center/list_edit.hpp"
#include "owner_center_view/owner_style.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace merovan {

/// A list editor's rows in the toolkit: each row's identity scope, and where the keyboard's focus
/// goes after the list changed. A row added in one frame takes the focus on its first control in
/// the next and is scrolled into view (the focus mark shows or stays hidden as it was); a removed
/// row hands the focus to the control now in its place, or the nearest one above
/// (keyboard_navigation.hpp). Made in the list's own identity scope, for one frame.
class ListRows {
public:
    ListRows();
    ListRows(const ListRows&) = delete;
    ListRows& operator=(const ListRows&) = delete;

    /// Opens row `index`'s identity scope, up to end_row.
    void begin_row(std::size_t index);
    void end_row();

    /// After the rows and the add button: makes the one change asked for, and when entries moved
    /// under their rows, ends a text edit in progress (it would write its text into another entry).
    template <class T>
    ListChange finish(ListEdit<T>& edit, std::vector<T>& list) {
        const ListChange change = edit.apply(list);
        if (shifts_entries(change)) ImGui::ClearActiveID();
        if (change == ListChange::added) remember_added(list.size() - 1);
        return change;
    }

private:
    void remember_added(std::size_t index);

    ImGuiID key_ = 0;                       // where the window keeps the added row between frames
    std::optional<std::size_t> focus_row_;  // the row added in the last frame
    std::optional<std::size_t> open_row_;   // the row whose scope is open
    float row_top_ = 0.0F;                  // the open row's top, on the screen
};

/// One entry of an open drop-down list; the current one (`selected`) is where the keyboard's focus
/// starts when the list opens. True when picked.
inline bool combo_entry(const char* label, bool selected) {
    const bool picked = ImGui::Selectable(label, selected);
    if (selected) ImGui::SetItemDefaultFocus();
    return picked;
}

/// A drop-down list over `values`; its closed face is `face` (the label of the current value when
/// empty). Picking an entry stores it. True when the owner picked one.
template <class E, std::size_t N, class Label>
bool enum_combo(const char* id, E& value, const std::array<E, N>& values, Label label, float width = 0.0F,
                std::string_view face = {}) {
    TextColour ink(OwnerColour::ink);
    if (width > 0.0F) ImGui::SetNextItemWidth(width);
    const std::string shown(face.empty() ? label(value) : face);
    bool picked = false;
    if (ImGui::BeginCombo(id, shown.c_str())) {
        for (const E each : values) {
            const std::string text(label(each));
            ImGui::PushID(static_cast<int>(each));
            if (combo_entry(text.c_str(), each == value)) {
                value = each;
                picked = true;
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    return picked;
}

namespace detail {
template <class T>
constexpr ImGuiDataType data_type() {
    if constexpr (std::is_same_v<T, float>)
        return ImGuiDataType_Float;
    else if constexpr (std::is_same_v<T, double>)
        return ImGuiDataType_Double;
    else if constexpr (std::is_signed_v<T> && sizeof(T) == 8)
        return ImGuiDataType_S64;
    else if constexpr (std::is_signed_v<T> && sizeof(T) == 4)
        return ImGuiDataType_S32;
    else if constexpr (sizeof(T) == 8)
        return ImGuiDataType_U64;
    else if constexpr (sizeof(T) == 4)
        return ImGuiDataType_U32;
    else if constexpr (sizeof(T) == 2)
        return ImGuiDataType_U16;
    else
        return ImGuiDataType_U8;
}
}  // namespace detail

/// A number changed by dragging `speed` per point or by typing. With a range, a typed or dragged
/// value is held inside it; `format` is printf-like for the value's type. True when edited.
template <class T>
bool number_field(const char* id, T& value, float speed, std::optional<T> low = std::nullopt,
                  std::optional<T> high = std::nullopt, const char* format = nullptr, float width = 0.0F) {
    TextColour ink(OwnerColour::ink);
    if (width > 0.0F) ImGui::SetNextItemWidth(width);
    const T* min = low ? &*low : nullptr;
    const T* max = high ? &*high : nullptr;
    const ImGuiSliderFlags flags = (low || high) ? ImGuiSliderFlags_AlwaysClamp : ImGuiSliderFlags_None;
    return ImGui::DragScalar(id, detail::data_type<T>(), &value, speed, min, max, format, flags);
}

/// A single-line text field; `hint` shows while it is empty. True when edited.
bool text_field(const char* id, std::string& text, float width = 0.0F, std::string_view hint = {});

/// A multi-line text field `rows` text rows high and `width` wide (the rest of the row when 0), with
/// `hint` drawn over it while it is empty and not being edited. True when edited.
bool multiline_field(const char* id, std::string& text, float rows, float width = 0.0F, std::string_view hint = {});

/// A label at the height of the fields beside it, with the next item on the same line.
void row_label(std::string_view text, OwnerColour colour = OwnerColour::cream);

/// The width a row_label and a field `field` points wide take together (for a WrapRow).
float labelled_width(std::string_view label, float field);

/// A label in strong (bold) text.
void strong_label(const OwnerUi& ui, std::string_view text);

/// A label in the toolkit's small text.
void small_label(const OwnerUi& ui, std::string_view text);

}  // namespace merovan
