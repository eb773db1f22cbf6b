#pragma once
// The Owner Center's pages (its navigation buttons, in button order) and the guided setup's steps.

#include <array>
#include <cstdint>
#include <string_view>

namespace merovan {

enum class OwnerPage : std::uint8_t {
    home,
    tefillos,
    shiurim,
    weekly_content,
    donations,
    appearance,
    location,
    remote,
    advanced,
};

/// Every page in the order of the navigation buttons.
inline constexpr std::array<OwnerPage, 9> all_owner_pages = {
    OwnerPage::home,       OwnerPage::tefillos, OwnerPage::shiurim, OwnerPage::weekly_content, OwnerPage::donations,
    OwnerPage::appearance, OwnerPage::location, OwnerPage::remote,  OwnerPage::advanced,
};

/// The label of a page's navigation button ("Home", "Weekly content", ...).
std::string_view owner_page_label(OwnerPage page);

enum class SetupStep : std::uint8_t { intro, location, appearance, schedule, review };

/// Every step in order.
inline constexpr std::array<SetupStep, 5> all_setup_steps = {
    SetupStep::intro, SetupStep::location, SetupStep::appearance, SetupStep::schedule, SetupStep::review,
};

/// The label of a step in the guided setup's step row ("Welcome", "Location", ..., "Finish").
std::string_view setup_step_label(SetupStep step);

}  // namespace merovan
