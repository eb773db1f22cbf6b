/*
 * Decides what each panel slot shows. The two configured replacements are first translated into
 * slots, or into nothing when their feature is off, and one loop then settles every slot by a
 * fixed order of precedence. The result is an array indexed by BoardSlot, which live_stream_shown
 * searches afterwards.
 */
#include "layout/panel_slots_layout.hpp"

#include <algorithm>
#include <optional>

namespace merovan {
namespace {

std::optional<BoardSlot> donation_slot(PaymentReplacePanel replace) {
    switch (replace) {
        case PaymentReplacePanel::jewish_history: return BoardSlot::jewish_history;
        case PaymentReplacePanel::hayom_yom_hebrew: return BoardSlot::hayom_yom_hebrew;
        case PaymentReplacePanel::hayom_yom_english: return BoardSlot::hayom_yom_english;
        case PaymentReplacePanel::tehillim: return BoardSlot::tehillim;
        case PaymentReplacePanel::daily_study: return BoardSlot::daily_study;
        case PaymentReplacePanel::mispalelim: return BoardSlot::yahrzeits;
    }
    // Reached only by a value outside the enumerators; the donation card then takes no slot.
    return std::nullopt;
}

std::optional<BoardSlot> live_stream_slot(WebEmbedReplacePanel replace) {
    switch (replace) {
        case WebEmbedReplacePanel::jewish_history: return BoardSlot::jewish_history;
        case WebEmbedReplacePanel::hayom_yom_hebrew: return BoardSlot::hayom_yom_hebrew;
        case WebEmbedReplacePanel::hayom_yom_english: return BoardSlot::hayom_yom_english;
    }
    return std::nullopt;
}

}  // namespace

bool SlotDecision::live_stream_shown() const {
    // Looks at the outcome, not the configuration, so a stream that lost its slot counts as not
    // shown.
    return std::find(shows.begin(), shows.end(), SlotShows::live_stream) != shows.end();
}

SlotDecision compute_slot_decision(const PaymentsConfig& payments, const ExperimentalConfig& experimental,
                                   bool show_jewish_history_panel) {
    const std::optional<BoardSlot> donation =
        payments.enabled ? donation_slot(payments.replace) : std::optional<BoardSlot>();
    const std::optional<BoardSlot> stream =
        experimental.web_embed_enabled ? live_stream_slot(experimental.web_embed_replace) : std::optional<BoardSlot>();

    SlotDecision decision;
    for (std::size_t i = 0; i < board_slot_count; ++i) {
        // The cast relies on BoardSlot running from 0 without holes and on board_slot_count
        // matching it.
        const auto slot = static_cast<BoardSlot>(i);
        SlotShows& shows = decision.shows[i];
        // An empty optional equals no slot, so a disabled feature never matches. The order of the
        // branches is the precedence: if donation and stream both name jewish_history, the
        // donation card wins and the stream appears nowhere.
        if (donation == slot)
            shows = SlotShows::donation_card;
        else if (slot == BoardSlot::jewish_history && !show_jewish_history_panel)
            shows = SlotShows::switched_off_card;
        else if (stream == slot)
            shows = SlotShows::live_stream;
        else
            shows = SlotShows::own_panel;
    }
    return decision;
}

}  // namespace merovan
