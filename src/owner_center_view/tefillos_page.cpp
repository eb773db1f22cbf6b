// The Tefillos page (also the guided setup's schedule step), the Advanced "Tefillos (Times)"
// section and the automatic rules editor both share.

#include "owner_center/tefillos_page_model.hpp"
#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_fields.hpp"
#include "owner_center_view/owner_widgets.hpp"

#include <algorithm>
#include <string>

namespace merovan {
namespace {

// Draws one service's card: a clock field per stored time, then the add button. The loop only
// records a removal or an addition in `edit`; `rows.finish` gets the list after it, so `times`
// keeps its length while `n` still indexes it.
void service_times_card(const OwnerUi& ui, const ServiceCardText& card, std::vector<std::string>& times) {
    small_label(ui, card.subtitle);
    ListEdit<std::string> edit;
    ListRows rows;
    for (std::size_t n = 0; n < times.size(); ++n) {
        rows.begin_row(n);
        WrapRow row(available_right());
        row.next(80.0F);
        ImGui::AlignTextToFramePadding();
        owner_label(service_entry_label(n));
        row.next(200.0F);
        hhmm_field(ui, "clock", times[n]);
        row.next(80.0F);
        if (remove_button(ui)) edit.request_remove(n);
        rows.end_row();
    }
    if (owner_button(ui, add_service_time_label(card.title), ButtonLook::plain))
        edit.request_add(std::string(card.new_entry));
    rows.finish(edit, times);
}

// The plainer editor of the same kind of list: times are typed into a text field instead of
// `hhmm_field`. Its labels are the same for every service, so the caller must push an id scope
// around each call.
void plain_time_list(const OwnerUi& ui, std::string_view title, std::vector<std::string>& times) {
    owner_label(title);
    ListEdit<std::string> edit;
    ListRows rows;
    for (std::size_t n = 0; n < times.size(); ++n) {
        rows.begin_row(n);
        text_field("##time", times[n], 120.0F);
        ImGui::SameLine();
        if (owner_button(ui, "Remove", ButtonLook::plain)) edit.request_remove(n);
        rows.end_row();
    }
    if (owner_button(ui, "Add time", ButtonLook::plain)) edit.request_add(std::string(advanced_new_time));
    rows.finish(edit, times);
    vertical_space(6.0F);
}

// A day's toggle button: drawn selected (gold) while the day is in the rule.
bool day_button(const OwnerUi& ui, ScheduleDay day, bool selected) {
    (void)ui;
    const std::string label(schedule_day_label(day));
    TextColour ink(OwnerColour::ink);
    // Only the resting colour changes: under the mouse or while pressed, a selected and an
    // unselected day look alike.
    ImGui::PushStyleColor(ImGuiCol_Button, owner_vec4(selected ? OwnerColour::gold : OwnerColour::stone));
    const bool clicked = ImGui::Button(label.c_str(), ImVec2(44.0F, 0.0F));
    ImGui::PopStyleColor();
    return clicked;
}

// Edits `rule` in place. Removal is only requested through `edit`, so the rest of the row can
// still use the reference after Remove is clicked.
void service_rule_row(const OwnerUi& ui, std::size_t i, ServiceRule& rule, ListEdit<ServiceRule>& edit) {
    // Comes before the widgets, so that they show the rule as this call leaves it.
    update_rule_on_show(rule);
    // Measured once at the start of the row, so that the three wrapping rows below share one right
    // edge.
    const float right = available_right();
    ImGui::Checkbox("##enabled", &rule.enabled);
    ImGui::SameLine();
    strong_label(ui, rule_label(i));
    ImGui::SameLine();
    if (owner_button(ui, "Remove", ButtonLook::plain)) edit.request_remove(i);

    WrapRow kind_row(right);
    kind_row.next(200.0F);
    row_label("Service:");
    enum_combo("##service", rule.service, all_service_kinds, service_kind_label, 130.0F);
    kind_row.next(230.0F);
    row_label("Anchor:");
    enum_combo("##anchor", rule.anchor, all_schedule_anchors, schedule_anchor_label, 160.0F);
    kind_row.next(200.0F);
    row_label("Offset:");
    number_field("##offset", rule.offset_minutes, 0.25F, std::optional(rule_offset_min), std::optional(rule_offset_max),
                 "%lld min", 110.0F);

    WrapRow rounding_row(right);
    rounding_row.next(240.0F);
    row_label("Rounding:");
    enum_combo("##rounding", rule.rounding, all_schedule_roundings, schedule_rounding_label, 140.0F);
    // Asked after the rounding combo has been drawn. While the field is hidden, nothing here
    // touches the stored minutes.
    if (shows_rounding_minutes(rule)) {
        rounding_row.next(100.0F);
        number_field("##rounding_minutes", rule.rounding_minutes, 0.25F, std::optional(rule_rounding_min),
                     std::optional(rule_rounding_max), "%u min", 90.0F);
    }

    WrapRow days_row(right);
    days_row.next(50.0F);
    ImGui::AlignTextToFramePadding();
    owner_label("Days:");
    for (const ScheduleDay day : all_schedule_days) {
        ImGui::PushID(static_cast<int>(day));
        // The same 44 points as the button in `day_button`; change the two together.
        days_row.next(44.0F);
        // The button is drawn from the days as they were before the click, so its new colour shows
        // from the next frame.
        if (day_button(ui, day, rule_has_day(rule.days, day))) toggle_rule_day(rule.days, day);
        ImGui::PopID();
    }
    days_row.next(90.0F);
    // An empty list stands for every day, so clearing it is enough.
    if (owner_button(ui, "Every day", ButtonLook::plain)) rule.days.clear();
}

// The group look: a frame of the non-interactive border round the rule's rows, 6 points inside.
void rule_group(const OwnerUi& ui, std::size_t i, ServiceRule& rule, ListEdit<ServiceRule>& edit) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 start = ImGui::GetCursorScreenPos();
    // At least 120 points, so a very narrow window still gets a usable frame.
    const float width = std::max(ImGui::GetContentRegionAvail().x, 120.0F);
    ImGui::SetCursorScreenPos(ImVec2(start.x + 6.0F, start.y + 6.0F));
    ImGui::BeginGroup();
    // The cursor is already 6 points in, so taking off 12 leaves 6 on the right: with a width of
    // 400, text runs from 6 to 394.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width - 12.0F);
    service_rule_row(ui, i, rule, edit);
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    // The group is the last item only right after `EndGroup`, so its rectangle is read here. The
    // frame has to wait for it, as the height depends on how the rows wrapped: a group ending at
    // 180 puts the bottom at 186.
    const float bottom = ImGui::GetItemRectMax().y + 6.0F;
    draw->AddRect(start, ImVec2(start.x + width, bottom), ImGui::GetColorU32(ImGuiCol_Border),
                  ImGui::GetStyle().FrameRounding);
    ImGui::SetCursorScreenPos(ImVec2(start.x, bottom));
    // Moving the cursor alone does not enlarge the content area; this empty item makes the layout
    // count the frame's full width and its lower margin.
    ImGui::Dummy(ImVec2(width, 0.0F));
}

}  // namespace

// Draws every rule in its own frame and edits `rules` in place. Each row holds a reference into
// the vector, so adding and removing wait for `rows.finish` after the loop.
void schedule_rules_editor(const OwnerUi& ui, std::vector<ServiceRule>& rules) {
    strong_label(ui, "Automatic schedule rules");
    owner_label("Calculated times are merged with fixed times. Empty weekday selection means every day.");
    ListEdit<ServiceRule> edit;
    ListRows rows;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        ImGui::PushID("service_rule");
        rows.begin_row(i);
        rule_group(ui, i, rules[i], edit);
        vertical_space(6.0F);
        rows.end_row();
        ImGui::PopID();
    }
    if (owner_button(ui, "Add automatic rule", ButtonLook::plain)) edit.request_add(new_service_rule());
    rows.finish(edit, rules);
}

void fixed_times_editor(const OwnerUi& ui, ServicesConfig& services) {
    owner_label("Use 24h format HH:MM (example: 07:45, 17:50).");
    for (const ServiceCardText& card : service_cards) {
        const std::string scope(card.advanced_id_scope);
        // Keeps the equal labels of the services' lists, such as "Add time", apart as widget ids.
        ImGui::PushID(scope.c_str());
        // `service_times` gives the list inside `services` itself, so edits land there directly.
        plain_time_list(ui, card.title, service_times(services, card.service));
        ImGui::PopID();
    }
    ImGui::Separator();
    schedule_rules_editor(ui, services.rules);
}

// Edits go straight into `state.working`; nothing here saves them. The fixed times come first, one
// card per service, and the rules follow under a header.
void tefillah_schedule_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) {
    page_heading(ui, "Tefillah schedule",
                 "Enter times as they appear on a clock. Automatic zman-based times can be configured below.");
    for (const ServiceCardText& card : service_cards) {
        const std::string scope(card.id_scope);
        ImGui::PushID(scope.c_str());
        // The lambda holds `card` and `state` by reference, so it must run before this iteration
        // ends.
        section_card(ui, card.title,
                     [&] { service_times_card(ui, card, service_times(state.working.services, card.service)); });
        ImGui::PopID();
    }
    // The rules editor is drawn, and so can change rules, only while this header is open.
    if (owner_collapsing_header("Calculated times based on zmanim", false)) {
        owner_label("Use these rules only when a service should move automatically with sunrise or sunset.");
        schedule_rules_editor(ui, state.working.services.rules);
    }
}

}  // namespace merovan
