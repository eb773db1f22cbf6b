// The routine pages whose editors are not built yet: each draws its heading, says so in one card
// and sends the owner to the configuration file meanwhile.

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

void donations_page(const OwnerUi& ui, OwnerCenterState&, OwnerPageContext&) {
    page_not_built(ui, "Donation QR codes",
                   "Paste a payment link and Merovan creates the QR code. No separate QR generator is needed.");
}

void remote_page(const OwnerUi& ui, OwnerCenterState&, OwnerPageContext&) {
    page_not_built(
        ui, "Remote management",
        "Pair this display with the Vuder Urezerera to update it securely from a phone, tablet, or computer.");
}

}  // namespace merovan
