// The routine pages' entry points. Each draws its heading; a page whose editor is not built yet
// says so in one card and sends the owner to the configuration file meanwhile. The Location page
// already offers its precise coordinates and time zone.

#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_widgets.hpp"

#include <string_view>

namespace merovan {
namespace {

constexpr std::string_view not_built_title = "Not editable here yet";
constexpr std::string_view not_built_text =
    "These settings cannot be changed on the board yet. Edit them in config.toml; the board applies the file "
    "within a second of it being saved.";

void page_not_built(const OwnerUi& ui, std::string_view title, std::string_view subtitle) {
    page_heading(ui, title, subtitle);
    section_card(ui, not_built_title, [] { owner_label(not_built_text); });
}

}  // namespace

void tefillah_schedule_page(const OwnerUi& ui, OwnerCenterState&, OwnerPageContext&) {
    page_not_built(ui, "Tefillah schedule",
                   "Enter times as they appear on a clock. Automatic zman-based times can be configured below.");
}

void shiurim_page(const OwnerUi& ui, OwnerCenterState&, OwnerPageContext&) {
    page_not_built(ui, "Shiurim",
                   "Add the recurring classes shown in the Shiurim panel and arrange them in display order.");
}

void weekly_content_page(const OwnerUi& ui, OwnerCenterState&, OwnerPageContext&) {
    page_not_built(ui, "Weekly names and notices",
                   "This is the content owners are most likely to update during the week.");
}

void donations_page(const OwnerUi& ui, OwnerCenterState&, OwnerPageContext&) {
    page_not_built(ui, "Donation QR codes",
                   "Paste a payment link and Merovan creates the QR code. No separate QR generator is needed.");
}

void appearance_page(const OwnerUi& ui, OwnerCenterState&, OwnerPageContext&) {
    page_not_built(ui, "Appearance", "Choose a consistent look for the board. Changes apply after saving.");
}

void location_weather_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext&) {
    page_heading(ui, "Location and weather",
                 "A correct location controls zmanim, candle lighting, Shabbos ending, and the forecast.");
    if (owner_collapsing_header("Precise coordinates and timezone", false))
        coordinates_grid(ui, state.working.location, state.timezone_text);
}

void remote_page(const OwnerUi& ui, OwnerCenterState&, OwnerPageContext&) {
    page_not_built(
        ui, "Remote management",
        "Pair this display with the Vuder Urezerera to update it securely from a phone, tablet, or computer.");
}

}  // namespace merovan
