// The Advanced page: fifteen collapsing sections one under the other, no heading. Each section
// remembers whether the owner opened it under its title. The sections of the routine pages'
// settings are not built yet and say so.

#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_widgets.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace merovan {
namespace {

struct AdvancedSection {
    std::string_view title;
    bool open_at_first;
    void (*body)(const OwnerUi&, OwnerCenterState&, OwnerPageContext&);
};

void not_built(const OwnerUi&, OwnerCenterState&, OwnerPageContext&) {
    owner_label("Not editable here yet: edit these settings in config.toml.");
}

void backup(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) { backup_transfer_section(ui, state); }

void testing(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context) {
    testing_section(ui, state, context);
}

constexpr std::array<AdvancedSection, 15> sections = {{
    {"Backup & transfer", true, backup},
    {"Testing (not saved)", false, testing},
    {"Location", true, not_built},
    {"Zmanim", false, not_built},
    {"Tefillos (Times)", true, not_built},
    {"Classes", false, not_built},
    {"UI", false, not_built},
    {"Alerts", false, not_built},
    {"Experimental", false, not_built},
    {"Content (Panels)", false, not_built},
    {"Overrides", false, not_built},
    {"Datasets (Offline Content)", false, not_built},
    {"Weather (NWS)", false, not_built},
    {"Branding", false, not_built},
    {"Other", false, not_built},
}};

}  // namespace

void advanced_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context) {
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const AdvancedSection& section = sections[i];
        if (i == 1) vertical_space(8.0F);
        if (!owner_collapsing_header(section.title, section.open_at_first)) continue;
        const std::string title(section.title);
        ImGui::PushID(title.c_str());
        ImGui::Indent();
        section.body(ui, state, context);
        ImGui::Unindent();
        ImGui::PopID();
    }
}

}  // namespace merovan
