// The Shiurim page, the Weekly content page and the Advanced "Classes" section.

#include "owner_center/shiurim_weekly_model.hpp"
#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_fields.hpp"
#include "owner_center_view/owner_widgets.hpp"

#include <algorithm>
#include <string>

namespace merovan {
namespace {

// Draws the fields of one shiur, which write straight into `item`, and its row of buttons, which
// only record a request in `edit`. The caller is still looping over the list `item` belongs to, so
// moving or removing an element here would shift the rows not yet drawn.
void shiur_card_body(const OwnerUi& ui, std::size_t n, ClassItem& item, std::size_t count, ListEdit<ClassItem>& edit) {
    WrapRow row(available_right());
    row.next(40.0F);
    ImGui::AlignTextToFramePadding();
    owner_label("Time");
    row.next(200.0F);
    hhmm_field(ui, "time", item.time);
    row.next(10.0F);
    vertical_separator();
    row.next(340.0F);
    row_label("Hebrew title");
    text_field("##label_he", item.label_he, 240.0F, shiur_title_hint);

    // The index is unsigned, so `n - 1` on row 0 would wrap to a huge number; the request relies
    // on can_move_up being false there. Likewise "Move down" relies on can_move_down for the last
    // row: with 3 shiurim, row 2 would ask for place 3, past the end.
    if (owner_button(ui, "Move up", ButtonLook::plain, ImVec2(0, 0), can_move_up(n))) edit.request_move(n, n - 1);
    ImGui::SameLine();
    if (owner_button(ui, "Move down", ButtonLook::plain, ImVec2(0, 0), can_move_down(n, count)))
        edit.request_move(n, n + 1);
    ImGui::SameLine();
    if (remove_button(ui)) edit.request_remove(n);
}

// Edits one box, stored as a single text, as a list of rows. The rows are split from `text` anew
// on each frame and live only for this call, so an edit that is not joined back into `text` at the
// end is lost. Splitting and joining have to agree, also on an empty row, or a row just added
// would be gone in the next frame.
void names_box_editor(const OwnerUi& ui, std::string_view title, std::string& text) {
    strong_label(ui, title);
    std::vector<std::string> rows = names_box_rows(text);
    ListEdit<std::string> edit;
    ListRows row_scopes;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        row_scopes.begin_row(r);
        // Leaves 32 points for the "x" button but never goes below 120: with 400 points free the
        // field takes 368, with 140 it takes 120 rather than 108.
        text_field("##row", rows[r], std::max(ImGui::GetContentRegionAvail().x - 32.0F, 120.0F), "Name or notice");
        ImGui::SameLine();
        {
            TextColour ink(OwnerColour::ink);
            if (ImGui::SmallButton("x")) edit.request_remove(r);
        }
        // Has to follow the button directly, since the tooltip belongs to the control drawn last.
        owner_tooltip("Remove row");
        row_scopes.end_row();
    }
    if (owner_button(ui, "+ Add row", ButtonLook::plain)) edit.request_add(std::string());
    // Comes before the joining, so that a row removed or added in this frame is already reflected
    // in the text written back.
    row_scopes.finish(edit, rows);
    std::string joined = join_names_box_rows(rows);
    if (joined != text) text = std::move(joined);
}

// Needs at least two entries in `boxes`, as it reads 0 and 1 unchecked; weekly_content_page calls
// fit_names_boxes first for this.
void weekly_names_editor(const OwnerUi& ui, std::vector<std::string>& boxes) {
    owner_label("Enter one person or notice per row. The two groups match the two board boxes.");
    // Both boxes draw controls with the same labels ("##row", "+ Add row"), so each gets a scope
    // of its own to keep their identities apart.
    const auto box = [&](const char* scope, std::string_view title, std::string& text) {
        ImGui::PushID(scope);
        names_box_editor(ui, title, text);
        ImGui::PopID();
    };
    if (!names_boxes_side_by_side(ImGui::GetContentRegionAvail().x)) {
        box("weekly_names_left", "First box", boxes[0]);
        box("weekly_names_right", "Second box", boxes[1]);
        return;
    }
    // When the table is not begun, nothing may be drawn in it and EndTable must not be called,
    // hence the early return.
    if (!ImGui::BeginTable("weekly_names", 2, ImGuiTableFlags_SizingStretchSame)) return;
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    box("weekly_names_left", "First box", boxes[0]);
    ImGui::TableNextColumn();
    box("weekly_names_right", "Second box", boxes[1]);
    ImGui::EndTable();
}

void notices_editor(const OwnerUi& ui, std::string& ticker_text, std::string& bottom_status) {
    owner_label("Scrolling ticker text");
    multiline_field("##ticker", ticker_text, 2.0F, 0.0F, "Announcement or community message");
    vertical_space(6.0F);
    owner_label("Extra note on the bottom status line");
    text_field("##bottom_status", bottom_status, ImGui::GetContentRegionAvail().x);
    small_label(ui, "Seasonal prayer text is generated automatically; use this only for an additional note.");
}

void fallback_content_editor(const OwnerUi& ui, ContentConfig& content) {
    owner_label(
        "Normally these panels are populated by the offline daily dataset. Text entered here is used only "
        "when daily data is unavailable.");
    // Each label is paired with a pointer into `content`, so typing changes the configuration
    // being edited directly. The labels also serve as identities for fields that all share
    // "##text", so they must differ from one another.
    const std::pair<const char*, std::string*> fields[] = {
        {"Daily learning (Hebrew)", &content.shiurei_limud_he},
        {"Jewish History (Hebrew)", &content.jewish_history_he},
        {"Hayom Yom (Hebrew)", &content.hayom_yom_he},
        {"Hayom Yom (English)", &content.hayom_yom_en},
    };
    for (const auto& [label, text] : fields) {
        vertical_space(8.0F);
        strong_label(ui, label);
        ImGui::PushID(label);
        multiline_field("##text", *text, 4.0F);
        ImGui::PopID();
    }
}

}  // namespace

void shiurim_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) {
    page_heading(ui, "Shiurim",
                 "Add the recurring classes shown in the Shiurim panel and arrange them in display order.");
    std::vector<ClassItem>& items = state.working.classes.items;
    // Collects what the buttons ask for while the cards are drawn; `finish` gets it together with
    // the list once the loop no longer refers to any item.
    ListEdit<ClassItem> edit;
    ListRows rows;
    for (std::size_t n = 0; n < items.size(); ++n) {
        ImGui::PushID("owner_shiur");
        rows.begin_row(n);
        section_card(ui, shiur_card_title(n), [&] { shiur_card_body(ui, n, items[n], items.size(), edit); });
        rows.end_row();
        ImGui::PopID();
    }
    if (owner_button(ui, "+ Add shiur", ButtonLook::plain)) edit.request_add(new_shiur());
    rows.finish(edit, items);
}

void weekly_content_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) {
    page_heading(ui, "Weekly names and notices",
                 "This is the content owners are most likely to update during the week.");
    ContentConfig& content = state.working.content;
    // Must run before the names editor below, which indexes both boxes directly.
    fit_names_boxes(content.mispalelim_he);
    section_card(ui, "Mispallelim / yahrzeits", [&] { weekly_names_editor(ui, content.mispalelim_he); });
    section_card(ui, "Ticker and bottom notice",
                 [&] { notices_editor(ui, state.working.ticker_text, content.bottom_status_he); });
    if (owner_collapsing_header("Manual fallback content", false)) fallback_content_editor(ui, content);
}

// A compact editor for the same kind of items as the Shiurim page, with the time as plain text and
// no buttons for moving. Requests are again held back until `finish`, after the loop and the add
// button, and the outer identity keeps its repeated field names apart from those of other
// sections.
void advanced_classes_section(const OwnerUi& ui, std::vector<ClassItem>& items) {
    owner_label("Use 24h format HH:MM. Labels are currently Hebrew-only.");
    ImGui::PushID("classes_editor");
    ListEdit<ClassItem> edit;
    ListRows rows;
    for (std::size_t n = 0; n < items.size(); ++n) {
        rows.begin_row(n);
        row_label("Time:");
        text_field("##time", items[n].time, 80.0F);
        ImGui::SameLine();
        row_label("Label:");
        text_field("##label", items[n].label_he, 220.0F);
        ImGui::SameLine();
        if (owner_button(ui, "Remove", ButtonLook::plain)) edit.request_remove(n);
        rows.end_row();
    }
    if (owner_button(ui, "Add class", ButtonLook::plain)) edit.request_add(new_advanced_class());
    rows.finish(edit, items);
    ImGui::PopID();
}

}  // namespace merovan
