/*
 * Looks up month names in one table indexed by the enum's numeric value, so the table and
 * HebrewMonth must keep the same order and length.
 */
#include "calendar/month_names.hpp"

#include <array>
#include <cstddef>

namespace merovan {

namespace {

// In the order of HebrewMonth.
constexpr std::array<std::string_view, 14> month_names = {
    "תשרי", "חשוון", "כסלו", "טבת", "שבט", "אדר", "אדר א׳", "אדר ב׳", "ניסן", "אייר", "סיון", "תמוז", "אב", "אלול",
};

}  // namespace

std::string_view hebrew_month_name_in_date(HebrewMonth month) { return month_names[static_cast<std::size_t>(month)]; }

std::string_view hebrew_month_name(HebrewMonth month) {
    return month == HebrewMonth::adar_1 ? month_names[static_cast<std::size_t>(HebrewMonth::adar)]
                                        : hebrew_month_name_in_date(month);
}

}  // namespace merovan
