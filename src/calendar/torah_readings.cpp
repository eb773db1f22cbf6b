#include "calendar/torah_readings.hpp"

#include "calendar/holidays.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace merovan {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::array<std::string_view, 60> portion_names = {
    "וילך",       "האזינו",     "בראשית",
    "נח",         "לך לך",      "וירא",
    "חיי שרה",    "תולדות",     "ויצא",
    "וישלח",      "וישב",       "מקץ",
    "ויגש",       "ויחי",       "שמות",
    "וארא",       "בא",         "בשלח",
    "יתרו",       "משפטים",     "תרומה",
    "תצוה",       "כי תשא",     "ויקהל פקודי",
    "ויקהל",      "פקודי",      "ויקרא",
    "צו",         "שמיני",      "תזריע מצורע",
    "תזריע",      "מצורע",      "אחרי מות קדושים",
    "אחרי מות",   "קדושים",     "אמור",
    "בהר בחוקתי", "בהר",        "בחוקתי",
    "במדבר",      "נשא",        "בהעלותך",
    "שלח",        "קרח",        "חקת בלק",
    "חקת",        "בלק",        "פינחס",
    "מטות מסעי",  "מטות",       "מסעי",
    "דברים",      "ואתחנן",     "עקב",
    "ראה",        "שופטים",     "כי תצא",
    "כי תבוא",    "נצבים וילך", "נצבים",
};

/// The portions from Bereshis to Nitzavim, each on its own.
std::vector<Portion> single_portions_from_bereshis() {
    std::vector<Portion> singles;
    for (int p = static_cast<int>(Portion::bereshis); p <= static_cast<int>(Portion::nitzavim); ++p) {
        const auto portion = static_cast<Portion>(p);
        switch (portion) {
            case Portion::vayakhel_pekudei:
            case Portion::tazria_metzora:
            case Portion::acharei_kedoshim:
            case Portion::behar_bechukosai:
            case Portion::chukas_balak:
            case Portion::matos_masei:
            case Portion::nitzavim_vayeilech: break;
            default: singles.push_back(portion);
        }
    }
    return singles;
}

/// The pairs that a stretch short of Shabbatot joins, in the order it joins them. In a leap year
/// Israel reads one stretch from Bereshis to Devarim and joins only Matos-Masei (nothing at all
/// when the eighth day of Pesach falls on Shabbat abroad and Israel is a Shabbat ahead); in a
/// common year that Shabbat makes Israel read Behar and Bechukosai apart. Chukas-Balak is not
/// among them: it has a rule of its own.
constexpr std::array<Portion, 5> pairs_by_priority = {
    Portion::matos_masei,      Portion::vayakhel_pekudei, Portion::tazria_metzora,
    Portion::acharei_kedoshim, Portion::behar_bechukosai,
};

/// The first half of a joined reading (the enum lists each joined reading right before its halves).
Portion first_half(Portion joined) { return static_cast<Portion>(static_cast<int>(joined) + 1); }

struct Slot {
    sys_days day;
    HebrewDate hebrew;
};

sys_days first_saturday_on_or_after(sys_days day) { return day + (std::chrono::Saturday - std::chrono::weekday{day}); }

/// The Saturdays of the year that are not festival days for the location.
std::vector<Slot> free_shabbatot(int year, bool israel, std::vector<sys_days>* all_saturdays) {
    std::vector<Slot> slots;
    const sys_days end = rosh_hashana(year + 1);
    for (sys_days day = first_saturday_on_or_after(rosh_hashana(year)); day < end; day += days{7}) {
        if (all_saturdays != nullptr) {
            all_saturdays->push_back(day);
        }
        const HebrewDate hebrew = hebrew_date_at_noon(day);
        if (!is_yom_tov_day(hebrew, israel)) {
            slots.push_back(Slot{day, hebrew});
        }
    }
    return slots;
}

/// Free Shabbatot between Rosh Hashana and Simchas Torah: 2 (Vayeilech and Haazinu) when
/// Rosh Hashana falls on Monday or Tuesday, 1 (Haazinu) otherwise.
std::size_t shabbatot_before_bereshis(const std::vector<Slot>& slots) {
    return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const Slot& s) {
        return s.hebrew.month == HebrewMonth::tishrei && s.hebrew.day < 22;
    }));
}

/// Index of the last slot before the date (or on it), counted from `from`; `from - 1` when none.
std::ptrdiff_t last_slot_before(const std::vector<Slot>& slots, std::size_t from, sys_days limit, bool inclusive) {
    std::ptrdiff_t found = static_cast<std::ptrdiff_t>(from) - 1;
    for (std::size_t i = from; i < slots.size(); ++i) {
        if (slots[i].day < limit || (inclusive && slots[i].day == limit)) {
            found = static_cast<std::ptrdiff_t>(i);
        }
    }
    return found;
}

struct Anchor {
    Portion portion;      // the single portion that must be read ...
    std::ptrdiff_t slot;  // ... on this slot
};

}  // namespace

std::string_view portion_name(Portion portion) { return portion_names[static_cast<std::size_t>(portion)]; }

std::string_view special_shabbat_name(SpecialShabbat shabbat) {
    switch (shabbat) {
        case SpecialShabbat::shekalim: return "שקלים";
        case SpecialShabbat::zachor: return "זכור";
        case SpecialShabbat::parah: return "פרה";
        case SpecialShabbat::hachodesh: return "החודש";
    }
    return "";
}

// The readings must meet fixed points, and pairs are joined within each stretch between two of
// them until the portions fit the free Shabbatot of the stretch:
//   - in a common year, Tzav on the last Shabbat before Pesach (a leap year joins nothing before
//     Shavuos, so it needs no point there);
//   - Devarim on the Shabbat on or before the Ninth of Av;
//   - Nitzavim on the last Shabbat of the year, joined with Vayeilech unless the next year has two
//     free Shabbatot before Simchas Torah to read Vayeilech and Haazinu apart.
// Chukas and Balak are joined abroad when the second day of Shavuos falls on Shabbat (Israel reads
// Naso that Shabbat and is a week ahead); never in Israel.
std::vector<ShabbatReading> weekly_portions(int year, bool israel) {
    std::vector<sys_days> saturdays;
    const std::vector<Slot> slots = free_shabbatot(year, israel, &saturdays);
    std::vector<std::optional<Portion>> assigned(slots.size());

    const std::size_t before = std::min(shabbatot_before_bereshis(slots), std::size_t{2});
    if (before == 2) {
        assigned[0] = Portion::vayeilech;
        assigned[1] = Portion::haazinu;
    } else if (before == 1) {
        assigned[0] = Portion::haazinu;
    }

    const bool leap = is_hebrew_leap_year(year);
    const auto date_of = [year](HebrewMonth month, int day) { return civil_date_of_hebrew_date({year, month, day}); };
    std::vector<Anchor> anchors;
    if (!leap) {
        anchors.push_back({Portion::tzav, last_slot_before(slots, before, date_of(HebrewMonth::nissan, 15), false)});
    }
    anchors.push_back({Portion::devarim, last_slot_before(slots, before, date_of(HebrewMonth::av, 9), true)});
    anchors.push_back({Portion::nitzavim, static_cast<std::ptrdiff_t>(slots.size()) - 1});

    const bool chukas_balak_joined =
        !israel && std::chrono::weekday{date_of(HebrewMonth::sivan, 7)} == std::chrono::Saturday;

    const std::vector<Portion> singles = single_portions_from_bereshis();
    std::size_t next_single = 0;
    std::size_t next_slot = before;
    for (const Anchor& anchor : anchors) {
        const auto anchor_at = std::find(singles.begin(), singles.end(), anchor.portion);
        const std::size_t portions_end = static_cast<std::size_t>(anchor_at - singles.begin()) + 1;
        const std::size_t slots_end = static_cast<std::size_t>(std::max<std::ptrdiff_t>(anchor.slot + 1, 0));
        if (slots_end < next_slot || portions_end < next_single) {
            continue;  // an anchor out of order: cannot happen in a real year
        }
        const std::size_t portion_count = portions_end - next_single;
        const std::size_t slot_count = slots_end - next_slot;

        // Join the segment's pairs by priority until the portions fit.
        std::vector<Portion> joined;
        if (chukas_balak_joined && anchor.portion == Portion::devarim) {
            joined.push_back(Portion::chukas_balak);
        }
        for (Portion pair : pairs_by_priority) {
            if (portion_count - joined.size() <= slot_count) {
                break;
            }
            const auto half = std::find(singles.begin() + static_cast<std::ptrdiff_t>(next_single),
                                        singles.begin() + static_cast<std::ptrdiff_t>(portions_end), first_half(pair));
            if (half != singles.begin() + static_cast<std::ptrdiff_t>(portions_end) &&
                half + 1 != singles.begin() + static_cast<std::ptrdiff_t>(portions_end)) {
                joined.push_back(pair);
            }
        }

        std::size_t slot = next_slot;
        for (std::size_t i = next_single; i < portions_end && slot < slots_end; ++slot) {
            const Portion single = singles[i];
            const auto pair =
                std::find_if(joined.begin(), joined.end(), [single](Portion j) { return first_half(j) == single; });
            if (pair != joined.end()) {
                assigned[slot] = *pair;
                i += 2;
            } else {
                assigned[slot] = single;
                i += 1;
            }
        }
        next_single = portions_end;
        next_slot = slots_end;
    }

    if (!slots.empty() && assigned.back() == Portion::nitzavim &&
        std::min(shabbatot_before_bereshis(free_shabbatot(year + 1, israel, nullptr)), std::size_t{2}) < 2) {
        assigned.back() = Portion::nitzavim_vayeilech;
    }

    std::vector<ShabbatReading> readings;
    readings.reserve(saturdays.size());
    std::size_t s = 0;
    for (sys_days day : saturdays) {
        ShabbatReading reading{day, std::nullopt};
        if (s < slots.size() && slots[s].day == day) {
            reading.portion = assigned[s];
            ++s;
        }
        readings.push_back(reading);
    }
    return readings;
}

std::optional<Portion> weekly_portion(sys_days saturday, bool israel) {
    if (std::chrono::weekday{saturday} != std::chrono::Saturday) {
        return std::nullopt;
    }
    const int year = hebrew_date_at_noon(saturday).year;
    for (const ShabbatReading& reading : weekly_portions(year, israel)) {
        if (reading.shabbat == saturday) {
            return reading.portion;
        }
    }
    return std::nullopt;
}

std::optional<SpecialShabbat> special_shabbat(sys_days saturday) {
    if (std::chrono::weekday{saturday} != std::chrono::Saturday) {
        return std::nullopt;
    }
    const int year = hebrew_date_at_noon(saturday).year;
    const HebrewMonth adar = is_hebrew_leap_year(year) ? HebrewMonth::adar_2 : HebrewMonth::adar;
    const auto saturday_on_or_before = [](sys_days day) {
        return day - (std::chrono::weekday{day} - std::chrono::Saturday);
    };
    // Shekalim: on or before 1 Adar. Zachor: the last before Purim (never a Shabbat). HaChodesh:
    // on or before 1 Nissan. Parah: the Shabbat before HaChodesh.
    const sys_days hachodesh = saturday_on_or_before(civil_date_of_hebrew_date({year, HebrewMonth::nissan, 1}));
    if (saturday == saturday_on_or_before(civil_date_of_hebrew_date({year, adar, 1}))) {
        return SpecialShabbat::shekalim;
    }
    if (saturday == saturday_on_or_before(civil_date_of_hebrew_date({year, adar, 13}))) {
        return SpecialShabbat::zachor;
    }
    if (saturday == hachodesh - days{7}) {
        return SpecialShabbat::parah;
    }
    if (saturday == hachodesh) {
        return SpecialShabbat::hachodesh;
    }
    return std::nullopt;
}

}  // namespace merovan
