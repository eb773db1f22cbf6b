#pragma once
// The chapters of Pirkei Avot read on the Shabbatot from after Pesach to Rosh Hashana.
//
// The season starts on the Shabbat on or after the day after Pesach (22 Nissan in Israel, 23 in the
// diaspora) and ends before Rosh Hashana; a Shabbat that is Shavuos is left out. One chapter per
// Shabbat in turn, 1 to 6 and again; the r Shabbatot left over at the end (r = count mod 6) share
// the six chapters between them:
//
//   r = 1: 1-6
//   r = 2: 1-3, 4-6
//   r = 3: 1-2, 3-4, 5-6
//   r = 4: 1, 2, 3-4, 5-6
//   r = 5: 1, 2, 3, 4, 5-6

#include "common/language.hpp"

#include <chrono>
#include <string>
#include <vector>

namespace merovan {

/// The chapters read on the Saturday, in order; empty outside the season or on a Saturday left out.
std::vector<int> pirkei_avot_chapters(std::chrono::sys_days shabbat, bool israel);

/// `pirkei_avot_text` of the coming Shabbat, in the display language: "Pirkei Avot: Chapters 3 and 4"
/// or "פרקי אבות: פרקים ג׳ וד׳"; empty when it reads none.
std::string compute_pirkei_avot_text(std::chrono::sys_days today, bool israel, DisplayLanguage language);

}  // namespace merovan
