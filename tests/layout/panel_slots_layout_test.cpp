/*
 * Checks which content each of six board slots shows when several settings compete for it.
 * compute_slot_decision combines the payments settings, the web embed settings and the Jewish
 * History switch. In a slot the donation card comes first, then the switched-off card, expected in
 * Jewish History alone, then the live stream, and otherwise the slot's own panel. The result is
 * read as an array, by slot name, or through live_stream_shown.
 */
#include "layout/panel_slots_layout.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace merovan {
namespace {

constexpr SlotShows own = SlotShows::own_panel;
// In the arrays of expected slots the bare name donation is this constant; c.donation is the
// SlotCase member of the same name.
constexpr SlotShows donation = SlotShows::donation_card;
constexpr SlotShows off = SlotShows::switched_off_card;
constexpr SlotShows stream = SlotShows::live_stream;

// An empty optional stands for a feature that is off, so one field carries both the enabled flag
// and the slot to replace.
struct SlotCase {
    const char* name;
    std::optional<PaymentReplacePanel> donation;      // nothing: payments off
    std::optional<WebEmbedReplacePanel> live_stream;  // nothing: the web embed off
    bool show_jewish_history;
    // jewish_history, hayom_yom_hebrew, hayom_yom_english, tehillim, daily_study, yahrzeits
    std::array<SlotShows, 6> shows;
};

TEST(PanelSlots, each_slot_shows_the_first_test_that_holds) {
    using P = PaymentReplacePanel;
    using W = WebEmbedReplacePanel;
    // The payments value mispalelim selects the slot named yahrzeits, so its donation card is
    // expected in the last place of the array.
    const SlotCase cases[] = {
        {"nothing set", {}, {}, true, {own, own, own, own, own, own}},
        {"donation card over a switched-off Jewish History and its live stream",
         P::jewish_history,
         W::jewish_history,
         false,
         {donation, own, own, own, own, own}},
        {"switched-off Jewish History hides the live stream set there",
         {},
         W::jewish_history,
         false,
         {off, own, own, own, own, own}},
        {"the switch affects only Jewish History", {}, W::hayom_yom_english, false, {off, own, stream, own, own, own}},
        {"donation card and live stream on the same Hayom Yom slot",
         P::hayom_yom_hebrew,
         W::hayom_yom_hebrew,
         true,
         {own, donation, own, own, own, own}},
        {"the same on the English Hayom Yom",
         P::hayom_yom_english,
         W::hayom_yom_english,
         true,
         {own, own, donation, own, own, own}},
        {"tehillim and a live stream in Jewish History",
         P::tehillim,
         W::jewish_history,
         true,
         {stream, own, own, donation, own, own}},
        {"daily study and a Hebrew Hayom Yom live stream",
         P::daily_study,
         W::hayom_yom_hebrew,
         true,
         {own, stream, own, own, donation, own}},
        {"yahrzeits and an English Hayom Yom live stream",
         P::mispalelim,
         W::hayom_yom_english,
         true,
         {own, own, stream, own, own, donation}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentsConfig payments;
        payments.enabled = c.donation.has_value();
        // With the feature off, replace keeps its default, and the enabled flag alone has to rule
        // it out.
        if (c.donation) payments.replace = *c.donation;
        ExperimentalConfig experimental;
        experimental.web_embed_enabled = c.live_stream.has_value();
        if (c.live_stream) experimental.web_embed_replace = *c.live_stream;
        const SlotDecision decision = compute_slot_decision(payments, experimental, c.show_jewish_history);
        EXPECT_EQ(decision.shows, c.shows);
        // The flag tells whether the stream is on the board, not whether the embed is enabled: a
        // stream covered by the donation card or the switched-off card gives false.
        EXPECT_EQ(decision.live_stream_shown(), std::find(c.shows.begin(), c.shows.end(), stream) != c.shows.end());
    }
}

TEST(PanelSlots, switched_off_features_replace_nothing_whatever_their_slot_says) {
    PaymentsConfig payments;
    payments.enabled = false;
    ExperimentalConfig experimental;
    experimental.web_embed_enabled = false;
    for (int replace = 0; replace < 6; ++replace) {
        payments.replace = static_cast<PaymentReplacePanel>(replace);
        // replace % 3 runs through 0, 1, 2 twice while payments goes from 0 to 5.
        experimental.web_embed_replace = static_cast<WebEmbedReplacePanel>(replace % 3);
        const SlotDecision decision = compute_slot_decision(payments, experimental, true);
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(decision.shows, (std::array{own, own, own, own, own, own})) << replace;
        EXPECT_FALSE(decision.live_stream_shown());
    }
}

// 17 and 9 match no slot, so every slot falls back to its own panel although both features are
// enabled.
TEST(PanelSlots, a_slot_value_outside_the_enumerations_replaces_nothing) {
    PaymentsConfig payments;
    payments.enabled = true;
    payments.replace = static_cast<PaymentReplacePanel>(17);
    ExperimentalConfig experimental;
    experimental.web_embed_enabled = true;
    experimental.web_embed_replace = static_cast<WebEmbedReplacePanel>(9);
    EXPECT_EQ(compute_slot_decision(payments, experimental, true).shows, (std::array{own, own, own, own, own, own}));
}

TEST(PanelSlots, the_decision_reads_the_slot_by_name) {
    PaymentsConfig payments;
    payments.enabled = true;
    payments.replace = PaymentReplacePanel::mispalelim;
    const SlotDecision decision = compute_slot_decision(payments, ExperimentalConfig{}, true);
    EXPECT_EQ(decision[BoardSlot::yahrzeits], donation);
    EXPECT_EQ(decision[BoardSlot::tehillim], own);
}

}  // namespace
}  // namespace merovan
