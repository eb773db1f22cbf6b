/*
 * Draws the Owner Center's buttons, headings, cards, summary grids and value fields, frame by
 * frame, on the toolkit. Colours, fonts and borders are held by scope objects or by push and pop
 * pairs within one function, so each helper leaves the toolkit's stacks as it found them. Buttons
 * go through one path: a look is resolved to colours, its font is set, and the label is measured
 * under that font. Fields edit the caller's strings and numbers in place, and a file choice is
 * carried between frames by the caller's slot.
 */
#include "owner_center_view/owner_widgets.hpp"

#include "owner_center/hhmm_field_model.hpp"
#include "owner_center_view/owner_fields.hpp"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <string>

namespace merovan {
namespace {

// What colours_of resolves a look to. The initialisers there are positional, so reordering these
// members, above all the three flags at the end, would silently change every look.
struct ButtonColours {
    OwnerColour text;
    OwnerColour fill;
    OwnerColour border;
    bool bold;
    bool own_fill;  // the fill stays in every state (hovering shows as an ink border only where
                    // the button has no border of its own)
    bool hover_border;
};

ButtonColours colours_of(ButtonLook look) {
    using enum OwnerColour;
    switch (look) {
        case ButtonLook::plain: return {ink, stone, umber, false, false, true};
        case ButtonLook::primary: return {ink, gold, cream, true, true, false};
        case ButtonLook::secondary: return {cream, umber, umber, false, true, true};
        case ButtonLook::nav_current: return {ink, cream, rule, true, true, false};
        case ButtonLook::nav_other: return {cream, ink, umber, true, true, false};
        case ButtonLook::card: return {cream, ink, rule, false, true, false};
    }
    // Reached only by a value outside the listed looks; it gets the same colours as plain.
    return {ink, stone, umber, false, false, true};
}

constexpr float card_text_points = 15.0F;

// Starts the text size of a button's label in `size`, which keeps it until it goes.
void button_text(std::optional<TextSize>& size, const OwnerUi& ui, ButtonLook look) {
    // The card look has a fixed size in the regular face, while bold looks keep the size in force
    // and change only the face. Plain and secondary leave `size` empty, so the caller's current
    // font stays.
    if (look == ButtonLook::card)
        size.emplace(ui, card_text_points, false);
    else if (colours_of(look).bold)
        size.emplace(ui, ImGui::GetFontSize(), true);
}

// Measures under the font current at the call, so button_text has to run first. The minimum is for
// the whole button, padding included: a label 60 wide with padding 8 needs 76, so a minimum of 100
// gives 100 and a minimum of 0 gives 76.
ImVec2 button_size_here(std::string_view label, ImVec2 min_size) {
    const std::string text(label);
    // The last argument leaves out whatever follows "##" in the label, as the toolkit's button
    // does when drawing, so an identity suffix does not widen the button.
    const ImVec2 text_size = ImGui::CalcTextSize(text.c_str(), nullptr, true);
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    return ImVec2(std::max(min_size.x, text_size.x + 2.0F * padding.x),
                  std::max(min_size.y, text_size.y + 2.0F * padding.y));
}

// Text of the scope's lifetime does not wrap (the first column of a grid takes its width from it).
struct UnwrappedText {
    // A negative position turns wrapping off, overriding the wrap position that an enclosing Band
    // has pushed.
    UnwrappedText() { ImGui::PushTextWrapPos(-1.0F); }
    ~UnwrappedText() { ImGui::PopTextWrapPos(); }
    UnwrappedText(const UnwrappedText&) = delete;
    UnwrappedText& operator=(const UnwrappedText&) = delete;
};

}  // namespace

// Sets the same font and uses the same measurement as owner_button, so with equal arguments a row
// can be laid out before the button is drawn.
ImVec2 owner_button_size(const OwnerUi& ui, std::string_view label, ButtonLook look, ImVec2 min_size) {
    std::optional<TextSize> size;
    button_text(size, ui, look);
    return button_size_here(label, min_size);
}

// Draws the button with the look's colours for this one item. The label's font is set before
// anything is measured and lasts until the function returns, so size and drawing agree.
bool owner_button(const OwnerUi& ui, std::string_view label, ButtonLook look, ImVec2 min_size, bool enabled) {
    const ButtonColours c = colours_of(look);
    std::optional<TextSize> text_size;
    button_text(text_size, ui, look);
    const std::string text(label);
    ImGui::PushStyleColor(ImGuiCol_Text, owner_vec4(c.text));
    ImGui::PushStyleColor(ImGuiCol_Button, owner_vec4(c.fill));
    // Without own_fill the button follows the general widget style, sand when hovered and gold
    // when pressed; with it, all three states share one fill.
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, owner_vec4(c.own_fill ? c.fill : OwnerColour::sand));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, owner_vec4(c.own_fill ? c.fill : OwnerColour::gold));
    ImGui::PushStyleColor(ImGuiCol_Border, owner_vec4(c.border));
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(look == ButtonLook::card ? 0.0F : 0.5F, 0.5F));
    ImGui::BeginDisabled(!enabled);
    const bool clicked = ImGui::Button(text.c_str(), button_size_here(label, min_size));
    // Has to follow the button at once, since both the hover test and the rectangle refer to the
    // last item. Drawn later into the same list, the ink border covers the button's own.
    if (c.hover_border && enabled && ImGui::IsItemHovered())
        ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                            owner_u32(OwnerColour::ink));
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    // The count must match the five colours pushed above.
    ImGui::PopStyleColor(5);
    return clicked && enabled;
}

// Passing both ends of the text means the view needs no terminator, and a percent sign is drawn as
// it is, not read as a format.
void owner_label(std::string_view text, OwnerColour colour) {
    TextColour tint(colour);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

// Belongs to the item drawn just before the call. The text is ink because OwnerStyleScope makes
// popups stone.
void owner_tooltip(std::string_view text) {
    if (!ImGui::IsItemHovered()) return;
    TextColour ink(OwnerColour::ink);
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::EndTooltip();
}

void page_heading(const OwnerUi& ui, std::string_view title, std::string_view subtitle) {
    const float width = ImGui::GetContentRegionAvail().x;
    {
        // The least width is that of the contents, to which the band adds its margins: with 400
        // available, 374 plus twice 12 gives a band 398 wide. Below 126 available the floor of 100
        // takes over.
        Band band({OwnerColour::cream, OwnerColour::rule, 1.0F, 12.0F, 7.0F, std::max(width - 26.0F, 100.0F)});
        {
            // The inner scope ends the title's size before the subtitle's begins.
            TextSize size(ui, 21.0F, true);
            owner_label(title, OwnerColour::ink);
        }
        TextSize size(ui, 14.0F);
        owner_label(subtitle, OwnerColour::slate);
    }
    vertical_space(7.0F);
}

// Opens an outer band for the border and, inside it, a finished title band and a body band that
// stays open for the caller's contents. The title is also the identity scope, so equal field names
// in differently titled cards do not clash.
SectionCard::SectionCard(const OwnerUi& ui, std::string_view title) {
    const float width = ImGui::GetContentRegionAvail().x;
    vertical_space(5.0F);
    const std::string id(title);
    ImGui::PushID(id.c_str());
    card_.emplace(BandLook{OwnerColour::ink, OwnerColour::rule, 1.0F, 0.0F, 0.0F, std::max(width - 2.0F, 120.0F)});
    {
        // The widths are chosen to line up: with 400 available the card is 398 wide, and title and
        // body are each 376 plus twice 11, again 398.
        Band title_band({OwnerColour::cream, OwnerColour::cream, 0.0F, 11.0F, 6.0F, std::max(width - 24.0F, 100.0F)});
        TextSize size(ui, 15.0F, true);
        owner_label(title, OwnerColour::ink);
    }
    // The title band ends in a Dummy item, after which the toolkit moves down by the item spacing;
    // this takes that step back.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y);  // the bands touch
    body_.emplace(BandLook{OwnerColour::ink, OwnerColour::ink, 0.0F, 11.0F, 11.0F, std::max(width - 24.0F, 100.0F)});
}

SectionCard::~SectionCard() {
    // The body must close first, because the card measures its contents when it closes and draws
    // its border over them. Both are closed here, not left to the members' own destruction, so
    // that the space below comes after the finished card.
    body_.reset();
    card_.reset();
    ImGui::PopID();
    vertical_space(5.0F);
}

// Shows either a text box or hour, minute and AM/PM pickers for the same string, chosen anew in
// each frame from the text and from whether the text box is being edited.
void hhmm_field(const OwnerUi& ui, std::string_view id_salt, std::string& text) {
    const std::string salt(id_salt);
    ImGui::PushID(salt.c_str());
    // Must be the same string, in the same identity scope, as the text box below; otherwise the
    // box being edited would not be recognised as active.
    const ImGuiID text_id = ImGui::GetID("##hhmm_text");
    if (hhmm_shows_text(text, ImGui::GetActiveID() == text_id)) {
        {
            TextColour ink(OwnerColour::ink);
            ImGui::SetNextItemWidth(95.0F);
            ImGui::InputTextWithHint("##hhmm_text", std::string(hhmm_text_hint).c_str(), &text);
        }
        // Read after the box, so the note reflects what was typed in this frame.
        if (!read_clock12(text)) {
            ImGui::SameLine();
            owner_label(hhmm_invalid_note, OwnerColour::alert);
        }
        ImGui::PopID();
        return;
    }
    // The dereference depends on hhmm_shows_text having claimed every text that read_clock12
    // cannot read. `shown` stays as it was read while the pickers change only `picked`, so both
    // are at hand for the update at the end.
    const Clock12 shown = *read_clock12(text);
    Clock12 picked = shown;
    {
        TextColour ink(OwnerColour::ink);
        ImGui::SetNextItemWidth(50.0F);
        if (ImGui::BeginCombo("##hour", std::to_string(shown.hour12).c_str())) {
            for (int hour = 1; hour <= 12; ++hour) {
                if (combo_entry(std::to_string(hour).c_str(), hour == shown.hour12)) picked.hour12 = hour;
            }
            ImGui::EndCombo();
        }
        ImGui::SameLine();
        {
            // Bold: the regular colon's two dots are too small to reach the cream at their cores.
            TextSize bold(ui, ImGui::GetFontSize(), true);
            owner_label(":", OwnerColour::cream);
        }
        ImGui::SameLine();
        ImGui::SetNextItemWidth(40.0F);
        // A quarter minute per point makes four points of dragging one minute. Dragged and typed
        // values are held to 0 to 59, so passing 59 stops there and does not carry into the hour.
        ImGui::DragInt("##minute", &picked.minute, 0.25F, 0, 59, "%02d", ImGuiSliderFlags_AlwaysClamp);
        ImGui::SameLine();
        ImGui::SetNextItemWidth(55.0F);
        if (ImGui::BeginCombo("##ampm", shown.pm ? "PM" : "AM")) {
            if (combo_entry("AM", !shown.pm)) picked.pm = false;
            if (combo_entry("PM", shown.pm)) picked.pm = true;
            ImGui::EndCombo();
        }
    }
    update_hhmm_text(text, shown, picked);
    ImGui::PopID();
}

bool remove_button(const OwnerUi& ui) { return owner_button(ui, "Remove", ButtonLook::plain); }

// The choice does not come back from the click itself: the click opens the dialog, and the slot is
// asked for a result on every call, so the button has to keep being drawn. It is disabled while
// the slot has a request pending. Buttons may share a slot, as `id` tells whose message is shown.
std::optional<std::string> browse_file_button(const OwnerUi& ui, FileDialogSlot& slot, std::string_view id,
                                              const FileFilter& filter, std::string_view label) {
    const std::string key(id);
    ImGui::PushID(key.c_str());
    if (owner_button(ui, label, ButtonLook::plain, ImVec2(0, 0), !slot.pending.has_value()))
        open_file_dialog(slot, key, filter);
    if (slot.message && slot.requester == id) {
        ImGui::SameLine();
        owner_label(*slot.message, OwnerColour::alert);
    }
    ImGui::PopID();
    return take_chosen_file(slot, id);
}

// The "##" prefix keeps the id out of sight, so the caller draws the label itself.
bool owner_text_field(const OwnerUi& ui, std::string_view id, std::string& text) {
    (void)ui;
    TextColour ink(OwnerColour::ink);
    return ImGui::InputText(("##" + std::string(id)).c_str(), &text);
}

bool owner_number_field(const OwnerUi& ui, std::string_view id, double& value, float speed) {
    (void)ui;
    TextColour ink(OwnerColour::ink);
    // The two null limits leave the value without a range. "%g" shows six significant digits, so
    // 51.507351 reads 51.5074.
    return ImGui::DragScalar(("##" + std::string(id)).c_str(), ImGuiDataType_Double, &value, speed, nullptr, nullptr,
                             "%g");
}

// Remembers whether it pushed anything, so an unmarked field can be wrapped in the same way at no
// effect.
AlertMark::AlertMark(bool marked) : marked_(marked) {
    if (!marked_) return;
    ImGui::PushStyleColor(ImGuiCol_Border, owner_vec4(OwnerColour::alert));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0F);
}

AlertMark::~AlertMark() {
    if (!marked_) return;
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

void coordinates_grid(const OwnerUi& ui, LocationConfig& location, std::string& timezone_text,
                      std::span<const ConfigField> marked) {
    // When the table is not begun, EndTable must not be called either.
    if (!ImGui::BeginTable("coordinates", 2, ImGuiTableFlags_SizingStretchProp)) return;
    ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthStretch);
    // Draws the label, moves to the field's cell and returns whether the field is marked. As the
    // argument of AlertMark it runs before the mark's border is pushed, and the block around each
    // row ends that border with its field.
    const auto row = [&](const char* label, ConfigField field) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        UnwrappedText unwrapped;
        owner_label(label, is_marked(marked, field) ? OwnerColour::alert : OwnerColour::cream);
        ImGui::TableNextColumn();
        // A tiny negative width makes the field reach the right edge of its column.
        ImGui::SetNextItemWidth(-FLT_MIN);
        return is_marked(marked, field);
    };
    {
        AlertMark mark(row("Latitude", ConfigField::latitude));
        owner_number_field(ui, "latitude", location.latitude, 0.0001F);
    }
    {
        AlertMark mark(row("Longitude", ConfigField::longitude));
        owner_number_field(ui, "longitude", location.longitude, 0.0001F);
    }
    {
        AlertMark mark(row("Elevation (meters)", ConfigField::elevation));
        owner_number_field(ui, "elevation", location.elevation_meters, 1.0F);
    }
    {
        AlertMark mark(row("Timezone", ConfigField::timezone));
        owner_text_field(ui, "timezone", timezone_text);
    }
    ImGui::EndTable();
}

// `open_at_first` counts only until the toolkit has stored an open state for this header; from
// then on the stored state decides.
bool owner_collapsing_header(std::string_view title, bool open_at_first) {
    TextColour ink(OwnerColour::ink);
    const std::string label(title);
    return ImGui::CollapsingHeader(label.c_str(), open_at_first ? ImGuiTreeNodeFlags_DefaultOpen : 0);
}

void summary_key_label(const OwnerUi& ui, std::string_view text) {
    TextSize bold(ui, ImGui::GetFontSize(), true);
    owner_label(text, OwnerColour::gold);
}

void summary_grid(const OwnerUi& ui, std::string_view id, std::span<const SummaryRow> rows, float row_gap,
                  bool gold_keys) {
    // The padding applies above and below each cell, hence the half: a gap of 8 puts 4 under one
    // row and 4 over the next. It is pushed and popped outside the table's condition, so the stack
    // balances even when no table begins.
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(12.0F, row_gap / 2.0F));
    const std::string table_id(id);
    if (ImGui::BeginTable(table_id.c_str(), 2, ImGuiTableFlags_SizingStretchProp)) {
        ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            {
                UnwrappedText unwrapped;
                if (gold_keys) {
                    summary_key_label(ui, rows[i].key);
                } else {
                    TextSize bold(ui, ImGui::GetFontSize(), true);
                    owner_label(rows[i].key);
                }
            }
            ImGui::TableNextColumn();
            owner_label(rows[i].value);
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

}  // namespace merovan
