#pragma once
// The weekly portion of the coming Shabbat, with the name of a special Shabbat.

#include <chrono>
#include <string>

namespace merovan {

/// The Saturday on or after the date (the date itself on a Saturday).
std::chrono::sys_days coming_shabbat(std::chrono::sys_days today);

/// `parsha`: the coming Shabbat's portion and special name joined by a blank ("כי תשא פרה"), either
/// one alone, or empty (a festival Shabbat that is not special, or a year before 3764).
std::string compute_parsha(std::chrono::sys_days today, bool israel);

}  // namespace merovan
