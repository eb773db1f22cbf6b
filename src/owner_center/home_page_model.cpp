/*
 * Builds the Home page's cards and summary rows from the working copy, and carries out a click on
 * a card. The card builders store a target page in each card, or none for the guided setup, and
 * choose_home_card acts on that value alone, so new cards need no change there. The language and
 * on/off wordings at the end also serve the guided setup's summary.
 */
#include "owner_center/home_page_model.hpp"

#include "donations/donations_page_model.hpp"

namespace merovan {

std::string owner_card_text(const HomeCard& card) { return card.title + "\n" + card.subtitle + "    >"; }

// The counts are plain list sizes, so an empty list reads as "0 Mincha".
std::vector<HomeCard> compute_routine_cards(const AppConfig& working) {
    const ServicesConfig& services = working.services;
    return {
        {"Tefillah times",
         std::to_string(services.shacharis.size()) + " Shacharis  |  " + std::to_string(services.mincha.size()) +
             " Mincha  |  " + std::to_string(services.maariv.size()) + " Maariv",
         OwnerPage::tefillos},
        {"Shiurim", std::to_string(working.classes.items.size()) + " scheduled classes", OwnerPage::shiurim},
        {"Weekly names & notices", "Update yahrzeits, announcements, and ticker text", OwnerPage::weekly_content},
    };
}

std::vector<HomeCard> compute_setup_cards(const AppConfig& working) {
    return {
        {"Guided setup", "Walk through location, appearance, and tefillah times", std::nullopt},
        {"Donation QR codes",
         working.payments.enabled ? "Enabled - manage payment links and QR codes"
                                  : "Add Cash App, Venmo, PayPal, Zelle, or another payment link",
         OwnerPage::donations},
        {"Look of the board", "Theme, font, language, logo, and scrolling", OwnerPage::appearance},
        {"Location & weather", working.location.name, OwnerPage::location},
        {"Remote management",
         working.remote_management.board_token.empty() ? "Pair an owner's phone or computer"
                                                       : "Paired - manage connection and device name",
         OwnerPage::remote},
        {"System setup", "Datasets, alerts, live streams, and testing", OwnerPage::advanced},
    };
}

// A card with a page changes only the page and leaves any message standing; the guided setup
// branch clears it.
void choose_home_card(OwnerCenterState& state, const HomeCard& card) {
    if (card.page) {
        state.page = *card.page;
        return;
    }
    state.guided_setup = true;
    // An earlier run may have been left at a later step, so the step is set back explicitly.
    state.setup_step = SetupStep::intro;
    state.message.reset();
}

std::vector<SummaryRow> compute_board_summary(const AppConfig& working) {
    const PaymentsConfig& payments = working.payments;
    return {
        {"Location", working.location.name},
        {"Language", std::string(language_name(working.ui.language))},
        {"Weather", std::string(enabled_text(working.weather.enabled))},
        {"Live panel", std::string(enabled_text(working.experimental.web_embed_enabled))},
        {"Payment panel", payments.enabled
                              ? "Enabled, replacing " + std::string(payment_replace_label(payments.replace))
                              : std::string("Disabled")},
    };
}

// Any value other than hebrew reads as English, so a further language needs its own case here.
std::string_view language_name(DisplayLanguage language) {
    return language == DisplayLanguage::hebrew ? "Hebrew" : "English";
}

std::string_view enabled_text(bool enabled) { return enabled ? "Enabled" : "Disabled"; }

}  // namespace merovan
