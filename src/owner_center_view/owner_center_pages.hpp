#pragma once
// The Owner Center's pages, one entry point each. `owner_center_page` draws the page area for
// every page but Advanced, which the window draws itself.
//
//   page                 drawn by
//   ------------------   -------------------------------------------------------------
//   Home                 home_page (with its cards and the board summary)
//   Advanced             advanced_page: Backup & transfer, Testing (not saved), then the
//                        sections of the routine pages
//   Tefillos, Shiurim,   routine pages: each its heading and cards; those that are not built
//   Weekly content,      yet say so and point at the configuration file
//   Donations,
//   Appearance,
//   Location, Remote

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

/// The Advanced page's "Backup & transfer" section.
void backup_transfer_section(const OwnerUi& ui, OwnerCenterState& state);
/// The Advanced page's "Testing (not saved)" section.
void testing_section(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context);

}  // namespace merovan
