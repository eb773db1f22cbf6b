#pragma once
// The weekly Torah portion of each Shabbat and the four special Shabbatot.
//
// A year's Shabbatot run from Rosh Hashana to the next one. A Shabbat that is a festival day or
// Chol HaMoed (for the location) reads for the festival and has no weekly portion. The cycle starts
// at Bereshis on the Shabbat after Simchas Torah; pairs of portions are read together where the
// year has too few free Shabbatot before the points the readings must meet (see the .cpp).

#include "calendar/hebrew_calendar.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace merovan {

/// Every reading of a Shabbat, in the order of the cycle from the autumn; the joined readings
/// stand before their two halves.
enum class Portion : std::uint8_t {
    vayeilech,
    haazinu,
    bereshis,
    noach,
    lech_lecha,
    vayeira,
    chayei_sarah,
    toldos,
    vayeitzei,
    vayishlach,
    vayeishev,
    mikeitz,
    vayigash,
    vayechi,
    shemos,
    vaeira,
    bo,
    beshalach,
    yisro,
    mishpatim,
    terumah,
    tetzaveh,
    ki_sisa,
    vayakhel_pekudei,
    vayakhel,
    pekudei,
    vayikra,
    tzav,
    shemini,
    tazria_metzora,
    tazria,
    metzora,
    acharei_kedoshim,
    acharei,
    kedoshim,
    emor,
    behar_bechukosai,
    behar,
    bechukosai,
    bamidbar,
    naso,
    behaaloscha,
    shelach,
    korach,
    chukas_balak,
    chukas,
    balak,
    pinchas,
    matos_masei,
    matos,
    masei,
    devarim,
    vaeschanan,
    eikev,
    reeh,
    shoftim,
    ki_seitzei,
    ki_savo,
    nitzavim_vayeilech,
    nitzavim,
};

/// The portion's name as the board writes it; a joined reading is its two names with a blank between.
std::string_view portion_name(Portion portion);

enum class SpecialShabbat : std::uint8_t { shekalim, zachor, parah, hachodesh };

/// "שקלים", "זכור", "פרה", "החודש".
std::string_view special_shabbat_name(SpecialShabbat shabbat);

struct ShabbatReading {
    std::chrono::sys_days shabbat;
    std::optional<Portion> portion;  // none on a festival Shabbat
};

/// Every Saturday of the Hebrew year (Rosh Hashana up to the next one) with its weekly portion.
std::vector<ShabbatReading> weekly_portions(int year, bool israel);

/// The weekly portion read on the Saturday, or nothing (a festival Shabbat, or not a Saturday).
std::optional<Portion> weekly_portion(std::chrono::sys_days saturday, bool israel);

/// The special Shabbat the Saturday is, if any (the same for Israel and the diaspora).
std::optional<SpecialShabbat> special_shabbat(std::chrono::sys_days saturday);

}  // namespace merovan
