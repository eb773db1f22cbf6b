/*
 * Draws whichever page state.page names, and supplies the Home page itself. Home is two lists of
 * card buttons and a summary, all worked out again from state.working on each draw, so an edit
 * made there shows the next time Home is drawn. A clicked card goes to choose_home_card, the one
 * place here that passes a click on to the state.
 */
#include "owner_center/home_page_model.hpp"
#include "owner_center_view/owner_center_pages.hpp"
#include "owner_center_view/owner_widgets.hpp"

#include <algorithm>

namespace merovan {
namespace {

// The large card button of the Home page.
bool owner_card(const OwnerUi& ui, const HomeCard& card) {
    // Fills the row less 4 pixels but never goes under 240: 600 available gives 596, while 200
    // gives 240, wider than the room left.
    const ImVec2 min_size(std::max(ImGui::GetContentRegionAvail().x - 4.0F, 240.0F), 50.0F);
    return owner_button(ui, owner_card_text(card), ButtonLook::card, min_size);
}

// Cards one under the other; a click acts for the next frame, the rest of this frame is drawn as before.
void card_list(const OwnerUi& ui, OwnerCenterState& state, const std::vector<HomeCard>& cards) {
    std::optional<HomeCard> chosen;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The index keeps cards with equal text apart; push and pop must stay paired on every
        // pass.
        ImGui::PushID(static_cast<int>(i));
        if (owner_card(ui, cards[i])) chosen = cards[i];
        ImGui::PopID();
    }
    // Runs after the loop, so every card is drawn and the ID stack is level before the state
    // changes.
    if (chosen) choose_home_card(state, *chosen);
}

}  // namespace

void owner_center_page(const OwnerUi& ui, OwnerCenterState& state, OwnerPageContext& context) {
    switch (state.page) {
        case OwnerPage::home: home_page(ui, state); break;
        case OwnerPage::tefillos: tefillah_schedule_page(ui, state, context); break;
        case OwnerPage::shiurim: shiurim_page(ui, state, context); break;
        case OwnerPage::weekly_content: weekly_content_page(ui, state, context); break;
        case OwnerPage::donations: donations_page(ui, state, context); break;
        case OwnerPage::appearance: appearance_page(ui, state, context); break;
        case OwnerPage::location: location_weather_page(ui, state, context); break;
        case OwnerPage::remote: remote_page(ui, state, context); break;
        case OwnerPage::advanced: break;  // the window draws the Advanced page itself
    }
}

void home_page(const OwnerUi& ui, OwnerCenterState& state) {
    page_heading(ui, home_page_title, home_page_subtitle);
    section_card(ui, home_routine_card_title, [&] { card_list(ui, state, compute_routine_cards(state.working)); });
    section_card(ui, home_setup_card_title, [&] { card_list(ui, state, compute_setup_cards(state.working)); });
    section_card(ui, home_summary_card_title, [&] {
        const std::vector<SummaryRow> rows = compute_board_summary(state.working);
        summary_grid(ui, "board_summary", rows, 8.0F, false);
    });
}

}  // namespace merovan
