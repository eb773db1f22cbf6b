#pragma once
// The texts that look ahead to the coming month: the blessing of the month on the Shabbat before
// it, the Rosh Chodesh announcement and line within a week of it, and otherwise the next named
// special day. Every text is empty when there is nothing to show or the Hebrew year is before 3764.

#include <chrono>
#include <string>

namespace merovan {

/// `mevarchim_text`: on a Saturday 1 to 7 days before Rosh Chodesh (never before Tishrei),
/// "מברכין החודש " and the month.
std::string compute_mevarchim_text(std::chrono::sys_days today);

/// `rosh_chodesh_announcement`: when Rosh Chodesh starts 0 to 7 days ahead (Tishrei included),
/// its weekdays: "ר"ח ביום שלישי וביום רביעי".
std::string compute_rosh_chodesh_announcement(std::chrono::sys_days today);

/// `rosh_chodesh_text`: "ר"ח אדר ב׳ ביום שישי וביום שבת" when Rosh Chodesh (not Tishrei) starts 0 to
/// 7 days ahead, otherwise the next special day.
std::string compute_rosh_chodesh_text(std::chrono::sys_days today, bool israel);

/// The first named festival, fast or special day after today within 400 days, as its name, " - "
/// and its Hebrew day and month ("חנוכה - כ״ה כסלו"); empty when it is a Rosh Hashana 8 or more days ahead.
std::string upcoming_special_day(std::chrono::sys_days today, bool israel);

}  // namespace merovan
