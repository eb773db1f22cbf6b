#pragma once
// The six panel slots and what each shows this frame. The tests are made in the order of the
// table; the first that holds decides, and the slot's own panel shows when none holds:
//
//   slot                tests in order
//   jewish_history      donation card; switched-off card (show_jewish_history_panel off); live stream
//   hayom_yom_hebrew    donation card; live stream
//   hayom_yom_english   donation card; live stream (both titled in English whatever the language)
//   tehillim            donation card
//   daily_study         donation card
//   yahrzeits           donation card
//
// The donation test: payments `enabled` and `replace` names the slot. The live-stream test:
// `web_embed_enabled` and `web_embed_replace` names the slot. So at most one slot shows the
// donation card and at most one the live stream, and a live stream whose slot is taken by the
// donation card or the switched-off card is shown nowhere.

#include "config/app_config.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace merovan {

/// The places the donation card can take, in `PaymentReplacePanel` order.
enum class BoardSlot : std::uint8_t {
    jewish_history,
    hayom_yom_hebrew,
    hayom_yom_english,
    tehillim,
    daily_study,
    yahrzeits
};

inline constexpr std::size_t board_slot_count = 6;

/// What a slot shows.
enum class SlotShows : std::uint8_t {
    own_panel,
    donation_card,
    switched_off_card,  // Jewish History with its panel switched off
    live_stream,
};

/// What each slot shows this frame.
struct SlotDecision {
    std::array<SlotShows, board_slot_count> shows{};

    SlotShows operator[](BoardSlot slot) const { return shows[static_cast<std::size_t>(slot)]; }
    /// True when one of the slots shows the live stream.
    bool live_stream_shown() const;
    bool operator==(const SlotDecision&) const = default;
};

/// The decision for this frame's configuration and the board data's Jewish History switch.
SlotDecision compute_slot_decision(const PaymentsConfig& payments, const ExperimentalConfig& experimental,
                                   bool show_jewish_history_panel);

}  // namespace merovan
