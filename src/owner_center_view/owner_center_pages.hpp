#pragma once
// The Owner Center's pages, one entry point each. `owner_center_page` draws the page area for
// every page but Advanced, which the window draws itself.
//
//   page                 drawn by
//   ------------------   -------------------------------------------------------------
//   Home                 home_page (with its cards and the board summary)
//   Advanced             advanced_page: Backup & transfer, Testing (not saved), then the
//                        sections of the routine pages
//   Tefillos             tefillah_schedule_page (tefillos_page.cpp)
//   Shiurim, Weekly      shiurim_page, weekly_content_page (shiurim_weekly_pages.cpp)
//   Appearance           appearance_page (appearance_page.cpp)
//   Location             location_weather_page (location_page.cpp)
//   Donations            donations_page (donations_page.cpp)
//   Remote               remote_page (remote_page.cpp)

#include "owner_center/owner_center_state.hpp"
#include "owner_center_view/owner_center_window.hpp"
#include "owner_center_view/owner_style.hpp"

namespace merovan {

/// Draws the page of `state.page` (Advanced excepted).
void owner_center_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);

void home_page(const OwnerUi& ui, OwnerCenterState& state);
void tefillah_schedule_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);
void shiurim_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);
void weekly_content_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);
void donations_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);
void appearance_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);
void location_weather_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);
void remote_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);
void advanced_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);

/// The automatic rules editor of the Tefillos page and the Advanced "Tefillos (Times)" section.
void schedule_rules_editor(const OwnerUi& ui, std::vector<ServiceRule>& rules);
/// The Advanced "Tefillos (Times)" section: the three plain lists, then the rules editor.
void fixed_times_editor(const OwnerUi& ui, ServicesConfig& services);
/// The Advanced "Classes" section.
void advanced_classes_section(const OwnerUi& ui, std::vector<ClassItem>& items);
/// The Advanced "Location" section, with its ZIP field; the fields among `marked` are marked.
void advanced_location_section(const OwnerUi& ui, OwnerCenterState& state, std::span<const ConfigField> marked);
/// True when a field of the location (coordinates, elevation, time zone) is among `marked`: the
/// sections that hold them are marked too.
bool marks_location(std::span<const ConfigField> marked);
/// The Advanced "Weather (NWS)" section.
void advanced_weather_section(const OwnerUi& ui, WeatherConfig& weather);
/// The Advanced "UI" section (language, theme, font, scroll speed).
void advanced_ui_section(const OwnerUi& ui, OwnerCenterState& state);
/// The Advanced "Branding" section (pictures, asset pickers, opacities, logo height and place).
void advanced_branding_section(const OwnerUi& ui, OwnerCenterState& state);

/// The Advanced page's "Backup & transfer" section.
void backup_transfer_section(const OwnerUi& ui, OwnerCenterState& state);
/// The Advanced page's "Testing (not saved)" section.
void testing_section(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);

}  // namespace merovan
