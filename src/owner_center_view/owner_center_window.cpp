#include "owner_center_view/owner_center_window.hpp"

#include "owner_center/file_notice.hpp"
#include "owner_center/guided_setup_model.hpp"
#include "owner_center/owner_center_window_model.hpp"
#include "owner_center/place_zone_check.hpp"
#include "owner_center_view/keyboard_navigation.hpp"
#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_widgets.hpp"
#include "owner_center_view/reading_order_box.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <string>

namespace merovan {
namespace {

const ImVec2 owner_center_default_size(940.0F, 720.0F);
constexpr float owner_center_min_width = 360.0F;
constexpr float guided_setup_min_width = 340.0F;

// A new window's default size and place: where the toolkit puts new windows (60, 60), moved up and
// left, and shrunk, as far as needed to keep it on the screen (a 720-point board would otherwise
// hide the footer with SAVE & APPLY below its edge).
void place_new_window(ImVec2 size) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const ImVec2 fitted(std::min(size.x, screen.x), std::min(size.y, screen.y));
    const ImVec2 toolkit_place(60.0F, 60.0F);
    ImGui::SetNextWindowSize(fitted, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowPos(ImVec2(std::clamp(toolkit_place.x, 0.0F, std::max(0.0F, screen.x - fitted.x)),
                                   std::clamp(toolkit_place.y, 0.0F, std::max(0.0F, screen.y - fitted.y))),
                            ImGuiCond_FirstUseEver);
}

// The frame both windows share: a 2-point rule outline, khaki fill, 10 points of margin, square
// corners, no title bar; resizable down to `min_width`, by a grip in the lower right corner drawn
// in ink (umber hovered) on the khaki (the toolkit's faint blue would not show there). Begin's style
// is popped again right after Begin.
bool begin_owner_window(std::string_view title, ImVec2 default_size, float min_width) {
    place_new_window(default_size);
    ImGui::SetNextWindowSizeConstraints(ImVec2(min_width, 0.0F), ImVec2(FLT_MAX, FLT_MAX));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, owner_vec4(OwnerColour::khaki));
    ImGui::PushStyleColor(ImGuiCol_Border, owner_vec4(OwnerColour::rule));
    ImGui::PushStyleColor(ImGuiCol_ResizeGrip, owner_vec4(OwnerColour::ink));
    ImGui::PushStyleColor(ImGuiCol_ResizeGripHovered, owner_vec4(OwnerColour::umber));
    ImGui::PushStyleColor(ImGuiCol_ResizeGripActive, owner_vec4(OwnerColour::ink));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 2.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10.0F, 10.0F));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0F);
    const std::string name(title);
    const bool shown = ImGui::Begin(name.c_str(), nullptr,
                                    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse |
                                        ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(5);
    return shown;
}

// Before any field is drawn: an outside write replaced values a field may be editing, so the edit
// ends and the field shows the new value.
void release_active_field(OwnerCenterState& state) {
    if (!state.release_active_field) return;
    state.release_active_field = false;
    ImGui::ClearActiveID();
}

void owner_center_nav(const OwnerUi& ui, OwnerPage& page, const EditorCheck& check, bool file_loaded) {
    WrapRow row(std::max(available_right() - 14.0F, ImGui::GetCursorScreenPos().x + 120.0F));
    const ImVec2 min_size(104.0F, 32.0F);
    for (const OwnerPage each : all_owner_pages) {
        const ButtonLook look = each == page ? ButtonLook::nav_current : ButtonLook::nav_other;
        const std::string_view label = owner_page_label(each);
        ImGui::PushID(static_cast<int>(each));
        row.next(owner_button_size(ui, label, look, min_size).x);
        if (owner_button(ui, label, look, min_size)) page = each;
        ImGui::PopID();
    }
    const StateBadge badge = compute_state_badge(check, file_loaded);
    row.next(ImGui::CalcTextSize(badge.text.c_str()).x + 20.0F);
    vertical_separator();
    ImGui::SameLine();
    owner_label(badge.text, badge.colour);
}

// Above every page while the file on disk does not load: which file, its error, and that the pages
// show the last good settings, which a save writes over it. Alert and cream on ink, like the
// window's other bands.
void file_notice(const OwnerUi& ui, const OwnerCenterState& state, const OwnerPageContext& context, float gap) {
    if (context.file_error == nullptr) return;
    const FileNotLoadedNotice notice = compute_editor_file_notice(state.config_path, *context.file_error);
    {
        Band band({OwnerColour::ink, OwnerColour::alert, 1.0F, 10.0F, 6.0F,
                   std::max(ImGui::GetContentRegionAvail().x - 22.0F, 120.0F)});
        {
            TextSize bold(ui, ImGui::GetFontSize(), true);
            owner_label(notice.heading, OwnerColour::alert);
        }
        for (const std::string& line : notice.error_lines) owner_label(line, OwnerColour::alert);
        owner_label(notice.note);
    }
    vertical_space(gap);
}

// The footer's list of what to fix, and the height it takes at `width` points.
struct IssueList {
    std::vector<std::string> lines;
    float height = 0.0F;
};

IssueList layout_issue_list(const EditorCheck& check, float width) {
    IssueList list{compute_issue_list(check.issues)};
    for (const std::string& line : list.lines)
        list.height += ImGui::CalcTextSize(line.c_str(), nullptr, false, width).y + ImGui::GetStyle().ItemSpacing.y;
    return list;
}

std::optional<AppConfig> owner_center_footer(const OwnerUi& ui, OwnerCenterState& state, const EditorCheck& check,
                                             const IssueList& issue_list) {
    std::optional<AppConfig> pending;
    // What to fix, in the footer's own words: every message of the working copy's check. The list
    // lies above the buttons and takes its room from the page area above it, so the buttons stay
    // where the owner saw them while problems come and go as the owner types.
    for (std::size_t i = 0; i < issue_list.lines.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        owner_label(issue_list.lines[i], OwnerColour::salmon);
        ImGui::PopID();
    }
    WrapRow row(std::max(available_right() - 22.0F, ImGui::GetCursorScreenPos().x + 120.0F));
    const ImVec2 save_size(150.0F, 36.0F);
    row.next(owner_button_size(ui, save_and_apply_label, ButtonLook::primary, save_size).x);
    if (owner_button(ui, save_and_apply_label, ButtonLook::primary, save_size, check.issues.empty()))
        pending = save_and_apply(state);
    row.next(owner_button_size(ui, close_without_saving_label, ButtonLook::secondary).x);
    if (owner_button(ui, close_without_saving_label, ButtonLook::secondary)) close_owner_center(state);
    row.next(owner_button_size(ui, reset_changes_label, ButtonLook::secondary).x);
    if (owner_button(ui, reset_changes_label, ButtonLook::secondary)) reset_changes(state);
    if (const auto line = compute_footer_issue_line(check)) {
        row.next(ImGui::CalcTextSize(line->c_str()).x);
        owner_label(*line, OwnerColour::salmon);
    }
    return pending;
}

// The footer band of both windows: a gold outline around a wrapping row.
BandLook footer_band() {
    return {OwnerColour::ink,
            OwnerColour::gold,
            1.0F,
            10.0F,
            7.0F,
            std::max(ImGui::GetContentRegionAvail().x - 22.0F, 120.0F)};
}

// The message under the page area, on an ink band across the window (alert on the khaki window
// would not read).
void message_line(const std::optional<std::string>& message, float gap) {
    if (!message) return;
    vertical_space(gap);
    Band band({OwnerColour::ink, OwnerColour::ink, 0.0F, 8.0F, 4.0F,
               std::max(ImGui::GetContentRegionAvail().x - 18.0F, 120.0F)});  // as wide as the footer
    owner_label(*message, OwnerColour::alert);
}

// True when the page area shows `shown` (a page, a guided-setup step) for the first frame: another
// one was shown in the last frame, or the window has just appeared. Remembered in the window under `key`.
bool page_opened(const char* key, int shown) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID id = ImGui::GetID(key);
    const bool opened = ImGui::IsWindowAppearing() || storage->GetInt(id, -1) != shown;
    storage->SetInt(id, shown);
    return opened;
}

// A scrolling page area of the given height; texts wrap at its width. A page that `opened` starts
// at its top, and, when the keyboard opened it, with the focus on its first control. The keyboard
// moves across its edges as if it were part of the window (to the page buttons and the footer).
template <class Body>
void page_area(const char* id, float height, bool opened, Body&& body) {
    if (opened) ImGui::SetNextWindowScroll(ImVec2(0.0F, 0.0F));
    if (ImGui::BeginChild(id, ImVec2(0.0F, height), false, ImGuiWindowFlags_NavFlattened)) {
        if (opened && keyboard_in_use()) focus_first_control();
        ImGui::PushTextWrapPos(0.0F);
        body();
        ImGui::PopTextWrapPos();
    }
    ImGui::EndChild();
}

void setup_step_row(const OwnerUi& ui, SetupStep current) {
    Band band({OwnerColour::ink, OwnerColour::rule, 1.0F, 8.0F, 6.0F,
               std::max(ImGui::GetContentRegionAvail().x - 18.0F, 120.0F)});
    WrapRow row(band.content_right());
    TextSize bold(ui, ImGui::GetFontSize(), true);
    const auto entries = compute_step_row(current);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            row.next(ImGui::CalcTextSize("/").x);
            owner_label("/", OwnerColour::stone);
        }
        row.next(ImGui::CalcTextSize(entries[i].text.c_str()).x);
        owner_label(entries[i].text, entries[i].colour);
    }
}

void setup_intro(const OwnerUi& ui) {
    page_heading(ui, setup_intro_title, setup_intro_subtitle);
    section_card(ui, setup_prepares_card_title, [&] {
        for (std::size_t i = 0; i < setup_prepares_lines.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            {
                TextSize bold(ui, ImGui::GetFontSize(), true);
                owner_label(intro_line_number(i), OwnerColour::gold);
            }
            ImGui::SameLine();
            owner_label(setup_prepares_lines[i]);
            ImGui::PopID();
        }
    });
    section_card(ui, setup_before_card_title, [&] {
        for (const std::string_view line : setup_before_lines) owner_label(line);
    });
}

void setup_review(const OwnerUi& ui, const OwnerCenterState& state, const std::vector<std::string>& issues,
                  Instant now) {
    page_heading(ui, setup_review_title, setup_review_subtitle);
    section_card(ui, setup_summary_card_title, [&] {
        const std::vector<SummaryRow> rows = compute_installation_summary(state.working);
        summary_grid(ui, "installation_summary", rows, 9.0F, true);
    });
    section_card(ui, setup_ready_card_title, [&] {
        const ReadyCheck check = compute_ready_check(issues);
        {
            TextSize bold(ui, ImGui::GetFontSize(), check.ready);
            owner_label(check.heading, check.ready ? OwnerColour::green : OwnerColour::alert);
        }
        for (std::size_t i = 0; i < check.lines.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            owner_label(check.lines[i]);
            ImGui::PopID();
        }
        // A zone far from the place's sun time is warned of; it does not stop FINISH.
        const ZoneInUse zone = compute_zone_in_use(timezone_from_text(state.timezone_text));
        if (const auto warning = compute_zone_warning(zone.zone, state.working.location.longitude, now)) {
            ImGui::PushTextWrapPos(0.0F);
            owner_label(*warning, OwnerColour::alert);
            ImGui::PopTextWrapPos();
        }
    });
    TextSize small(ui, ImGui::GetFontSize() * 0.85F);
    owner_label(setup_reopen_note);
}

void setup_wizard_step(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context) {
    switch (state.setup_step) {
        case SetupStep::intro: setup_intro(ui); break;
        case SetupStep::location: location_weather_page(ui, state, context); break;
        case SetupStep::appearance: appearance_page(ui, state, context); break;
        case SetupStep::schedule: tefillah_schedule_page(ui, state, context); break;
        case SetupStep::review: setup_review(ui, state, compute_setup_issues(state), context.now); break;
    }
}

std::optional<AppConfig> setup_wizard_footer(const OwnerUi& ui, OwnerCenterState& state) {
    std::optional<AppConfig> pending;
    WrapRow row(available_right());
    const ImVec2 back_size(90.0F, 36.0F);
    if (state.setup_step != SetupStep::intro) {
        row.next(owner_button_size(ui, setup_back_label, ButtonLook::secondary, back_size).x);
        if (owner_button(ui, setup_back_label, ButtonLook::secondary, back_size)) setup_back(state);
    }
    // The rest is drawn for the step BACK may just have chosen.
    if (const auto forward = setup_forward_label(state.setup_step)) {
        const ImVec2 size(140.0F, 36.0F);
        row.next(owner_button_size(ui, *forward, ButtonLook::primary, size).x);
        if (owner_button(ui, *forward, ButtonLook::primary, size)) setup_forward(state);
    } else {
        const bool ready = compute_setup_issues(state).empty();
        const ImVec2 size(210.0F, 36.0F);
        row.next(owner_button_size(ui, setup_finish_label, ButtonLook::primary, size).x);
        if (owner_button(ui, setup_finish_label, ButtonLook::primary, size, ready)) pending = finish_setup(state);
    }
    row.next(owner_button_size(ui, setup_later_label, ButtonLook::secondary).x);
    if (owner_button(ui, setup_later_label, ButtonLook::secondary)) close_owner_center(state);
    owner_tooltip(setup_later_hint);
    return pending;
}

}  // namespace

ImVec2 guided_setup_window_size(ImVec2 screen) {
    return ImVec2(std::clamp(screen.x - 24.0F, 340.0F, 900.0F), std::clamp(screen.y - 24.0F, 460.0F, 740.0F));
}

void owner_center_header(const OwnerUi& ui) {
    const float width = ImGui::GetContentRegionAvail().x;
    {
        Band outer({OwnerColour::ink, OwnerColour::rule, 1.0F, 0.0F, 0.0F, std::max(width - 2.0F, 120.0F)});
        {
            Band title({OwnerColour::cream, OwnerColour::cream, 0.0F, 14.0F, 7.0F, std::max(width - 30.0F, 100.0F)});
            {
                TextSize size(ui, 22.0F, true);
                owner_label(owner_center_header_title, OwnerColour::ink);
            }
            ImGui::SameLine();
            vertical_separator();
            ImGui::SameLine();
            TextSize size(ui, 13.0F);
            owner_label(owner_center_header_product, OwnerColour::ink);
        }
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y);
        Band sections({OwnerColour::ink, OwnerColour::ink, 0.0F, 14.0F, 8.0F, std::max(width - 30.0F, 100.0F)});
        WrapRow row(sections.content_right());
        {
            TextSize bold(ui, ImGui::GetFontSize(), true);
            for (const std::string_view label : owner_center_header_sections) {
                const std::string text(label);
                row.next(ImGui::CalcTextSize(text.c_str()).x + 16.0F);
                owner_label(label);
                ImGui::SameLine();
                vertical_separator();
            }
        }
        row.next(ImGui::CalcTextSize(std::string(owner_center_header_note).c_str()).x);
        owner_label(owner_center_header_note, OwnerColour::gold);
    }
    vertical_space(5.0F);
}

std::optional<AppConfig> show_owner_center_window(const OwnerUi& ui, OwnerCenterState& state,
                                                  OwnerPageContext& context) {
    std::optional<AppConfig> pending;
    if (begin_owner_window(owner_center_window_title, owner_center_default_size, owner_center_min_width)) {
        release_active_field(state);
        OwnerStyleScope style;
        TabStops tab_stops;
        owner_center_header(ui);
        const EditorCheck check = check_working_copy(state);
        context.marked_fields = check.marked;
        {
            Band nav({OwnerColour::ink, OwnerColour::rule, 1.0F, 6.0F, 5.0F,
                      std::max(ImGui::GetContentRegionAvail().x - 14.0F, 120.0F)});
            owner_center_nav(ui, state.page, check, context.file_error == nullptr);
        }
        vertical_space(10.0F);
        file_notice(ui, state, context, 8.0F);
        // The footer's issue list takes its room from the page area.
        const IssueList issue_list = layout_issue_list(check, footer_band().min_width);
        const float left = ImGui::GetContentRegionAvail().y - issue_list.height;
        const bool advanced = state.page == OwnerPage::advanced;
        const float height = advanced ? std::max(left - 90.0F, 120.0F) : std::max(left - 100.0F, 180.0F);
        page_area("page", height, page_opened("page_shown", static_cast<int>(state.page)), [&] {
            if (advanced)
                advanced_page(ui, state, context);
            else
                owner_center_page(ui, state, context);
        });
        message_line(state.message, 10.0F);
        vertical_space(8.0F);
        {
            Band footer(footer_band());
            pending = owner_center_footer(ui, state, check, issue_list);
        }
        context.marked_fields = {};  // they lived in this frame's check
        show_reading_order_box();    // now that all of the window is drawn
    }
    ImGui::End();
    return pending;
}

std::optional<AppConfig> show_guided_setup_window(const OwnerUi& ui, OwnerCenterState& state, ImVec2 screen,
                                                  OwnerPageContext& context) {
    const ImVec2 size = guided_setup_window_size(screen);
    std::optional<AppConfig> pending;
    if (begin_owner_window(guided_setup_window_title, size, guided_setup_min_width)) {
        release_active_field(state);
        OwnerStyleScope style;
        TabStops tab_stops;
        owner_center_header(ui);
        setup_step_row(ui, state.setup_step);
        vertical_space(8.0F);
        file_notice(ui, state, context, 6.0F);
        const EditorCheck check = check_working_copy(state);
        context.marked_fields = check.marked;
        page_area("step", std::max(size.y - 300.0F, 160.0F),
                  page_opened("step_shown", static_cast<int>(state.setup_step)),
                  [&] { setup_wizard_step(ui, state, context); });
        message_line(state.message, 6.0F);
        vertical_space(8.0F);
        {
            Band footer(footer_band());
            pending = setup_wizard_footer(ui, state);
        }
        context.marked_fields = {};
        show_reading_order_box();
    }
    ImGui::End();
    return pending;
}

}  // namespace merovan
