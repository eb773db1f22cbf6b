#include "owner_center_view/system_status_window.hpp"

#include "common/time_zone.hpp"
#include "config/config_validation.hpp"
#include "owner_center/owner_center_window_model.hpp"
#include "owner_center/place_zone_check.hpp"
#include "owner_center/system_status_model.hpp"
#include "owner_center_view/keyboard_navigation.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <string>

namespace merovan {
namespace {

const ImVec4 ok_green = ImGui::ColorConvertU32ToFloat4(IM_COL32(53, 171, 112, 255));
const ImVec4 check_red = ImGui::ColorConvertU32ToFloat4(IM_COL32(225, 86, 78, 255));
const ImVec4 test_amber = ImGui::ColorConvertU32ToFloat4(IM_COL32(235, 190, 62, 255));

void text(std::string_view value) { ImGui::TextUnformatted(value.data(), value.data() + value.size()); }

void coloured(const ImVec4& colour, std::string_view value) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    text(value);
    ImGui::PopStyleColor();
}

void wrapped(const ImVec4& colour, std::string_view value) {
    ImGui::PushTextWrapPos(0.0F);
    coloured(colour, value);
    ImGui::PopTextWrapPos();
}

// The file on disk did not load: why (as the log says it), and that the last good settings stay.
void file_not_loaded(const FileNotLoadedNotice& notice) {
    vertical_space(8.0F);
    coloured(check_red, notice.heading);
    ImGui::PushTextWrapPos(0.0F);
    for (std::size_t i = 0; i < notice.error_lines.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        text(notice.error_lines[i]);
        ImGui::PopID();
    }
    text(notice.note);
    ImGui::PopTextWrapPos();
}

void status_row(const OwnerUi& ui, const StatusRow& row) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    text(row.name);
    ImGui::TableNextColumn();
    {
        TextSize bold(ui, ImGui::GetFontSize(), true);
        coloured(row.ok ? ok_green : check_red, row.ok ? "OK" : "CHECK");
    }
    ImGui::TableNextColumn();
    text(row.detail);
}

void status_grid(const OwnerUi& ui, const std::vector<StatusRow>& rows) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(7.0F, 4.0F));
    if (ImGui::BeginTable("status_grid", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            status_row(ui, rows[i]);
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

bool system_status_panel(const OwnerUi& ui, const AppConfig& live, const StatusInputs& inputs) {
    static const DisplayData nothing_built;
    const DisplayData& data = inputs.data != nullptr ? *inputs.data : nothing_built;
    {
        TextSize heading(ui, 20.0F, true);
        text(status_product_name);
    }
    ImGui::SameLine();
    text(status_version_text());
    ImGui::SameLine();
    ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
    ImGui::SameLine();
    text(status_build_kind);
    text(compute_status_place_line(live));
    if (const auto warning = compute_zone_warning(board_time_zone(live.timezone), live.location.longitude, inputs.now))
        wrapped(check_red, *warning);
    vertical_space(8.0F);

    const std::vector<std::string> issues = validate_config(live);
    status_grid(ui, compute_status_rows(live, data, issues.size(), inputs.today, !inputs.file_not_loaded));
    if (!issues.empty()) {
        vertical_space(8.0F);
        coloured(check_red, status_issues_heading);
        const std::vector<std::string> lines = compute_issue_list(issues);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            text(lines[i]);
            ImGui::PopID();
        }
    }
    if (inputs.file_not_loaded) file_not_loaded(*inputs.file_not_loaded);
    vertical_space(10.0F);
    ImGui::Separator();

    text("Effective date: " + data.civil_date);
    if (const auto offset = compute_test_offset_text(inputs.test_day_offset)) {
        ImGui::SameLine();
        coloured(test_amber, *offset);
    }
    if (const auto time = compute_test_time_text(inputs.time_override)) {
        ImGui::SameLine();
        coloured(test_amber, *time);
    }
    const bool refresh = ImGui::Button(std::string(refresh_data_sources_label).c_str());
    ImGui::SameLine();
    ImGui::PushTextWrapPos(0.0F);
    text(refresh_data_sources_note);
    ImGui::PopTextWrapPos();
    return refresh;
}

}  // namespace

bool show_system_status_window(const OwnerUi& ui, bool& open, const AppConfig& live, const StatusInputs& inputs) {
    if (!open) return false;
    ImGui::SetNextWindowSize(ImVec2(560.0F, 0.0F), ImGuiCond_FirstUseEver);
    bool refresh = false;
    const std::string title(system_status_window_title);
    if (ImGui::Begin(title.c_str(), &open)) {
        TabStops tab_stops;
        refresh = system_status_panel(ui, live, inputs);
    }
    ImGui::End();
    return refresh;
}

}  // namespace merovan
