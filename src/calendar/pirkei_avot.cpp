/*
 * Works out which chapters belong to a Shabbat by walking the whole season from the end of Pesach
 * to Rosh Hashana and finding that Shabbat's place in it. Full rounds of six give one chapter
 * each, and the Shabbatot after the last full round share all six. The text function picks the
 * coming Shabbat, asks for its chapters and words them in the display language.
 */
#include "calendar/pirkei_avot.hpp"

#include "calendar/hebrew_calendar.hpp"
#include "calendar/hebrew_numeral.hpp"
#include "calendar/parsha.hpp"

namespace merovan {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

/// The furthest the season's start and end are looked for, in days (a season is about 160 days).
constexpr long search_days = 190;

bool is_summer_month(HebrewMonth month) {
    switch (month) {
        case HebrewMonth::nissan:
        case HebrewMonth::iyar:
        case HebrewMonth::sivan:
        case HebrewMonth::tammuz:
        case HebrewMonth::av:
        case HebrewMonth::elul: return true;
        default: return false;
    }
}

std::string chapter_list(const std::vector<int>& chapters, DisplayLanguage language) {
    const bool english = language == DisplayLanguage::english;
    const auto number = [english](int chapter) {
        return english ? std::to_string(chapter) : hebrew_numeral(static_cast<std::uint16_t>(chapter));
    };
    std::string text = english ? "Pirkei Avot: " : "פרקי אבות: ";
    if (chapters.size() == 1) {
        text += english ? "Chapter " : "פרק ";
        text += number(chapters[0]);
    } else if (chapters.size() == 2) {
        text += english ? "Chapters " : "פרקים ";
        text += number(chapters[0]);
        // The Hebrew "and" is a prefix, so no blank follows it.
        text += english ? " and " : " ו";
        text += number(chapters[1]);
    } else {
        text += english ? "Chapters " : "פרקים ";
        for (std::size_t i = 0; i < chapters.size(); ++i) {
            text += i == 0 ? "" : ", ";
            text += number(chapters[i]);
        }
    }
    return text;
}

}  // namespace

std::vector<int> pirkei_avot_chapters(sys_days shabbat, bool israel) {
    const HebrewDate hebrew = hebrew_date_at_noon(shabbat);
    // Days of Nissan before the season pass this month test and are turned away by the comparison
    // with the start below.
    if (std::chrono::weekday{shabbat} != std::chrono::Saturday || hebrew.year < first_supported_hebrew_year ||
        !is_summer_month(hebrew.month)) {
        return {};
    }
    const sys_days start = civil_date_of_hebrew_date({hebrew.year, HebrewMonth::nissan, israel ? 22 : 23});
    const sys_days end = rosh_hashana(hebrew.year + 1);
    if (shabbat < start || (shabbat - start).count() > search_days || (end - start).count() > search_days) {
        return {};
    }

    // The season's Shabbatot, and the place of this one among them.
    long count = 0;
    long place = -1;
    // The walk goes on after the Shabbat is found, because the total count decides how the last
    // ones are shared.
    for (sys_days day = coming_shabbat(start); day < end; day += days{7}) {
        const HebrewDate h = hebrew_date_at_noon(day);
        const bool shavuos = h.month == HebrewMonth::sivan && (h.day == 6 || (!israel && h.day == 7));
        // Skipped before counting, so Shavuos uses up no chapter; if it is the Shabbat asked for,
        // place stays -1 and the result is empty.
        if (shavuos) {
            continue;
        }
        if (day == shabbat) {
            place = count;
        }
        ++count;
    }
    if (place < 0) {
        return {};
    }

    const long left_over = count % 6;
    // With 22 Shabbatot, 4 are left over and places 18 to 21 form the closing group: b is 1 and e
    // is 2. Place 20 has j = 2, so first is 1 + 1 + 1 = 3 and size is 2, giving chapters 3 and 4.
    if (left_over > 0 && place >= count - left_over) {
        // The closing group: the first r - e Shabbatot read b chapters each, the last e read b + 1.
        const long b = 6 / left_over;
        const long e = 6 % left_over;
        const long j = place - (count - left_over);
        long first = 1;
        for (long i = 0; i < j; ++i) {
            first += i < left_over - e ? b : b + 1;
        }
        const long size = j < left_over - e ? b : b + 1;
        std::vector<int> chapters;
        for (long c = first; c < first + size; ++c) {
            chapters.push_back(static_cast<int>(c));
        }
        return chapters;
    }
    return {static_cast<int>(place % 6 + 1)};
}

std::string compute_pirkei_avot_text(sys_days today, bool israel, DisplayLanguage language) {
    const std::vector<int> chapters = pirkei_avot_chapters(coming_shabbat(today), israel);
    // The empty case is caught here because chapter_list would otherwise return a heading with no
    // chapter.
    return chapters.empty() ? std::string{} : chapter_list(chapters, language);
}

}  // namespace merovan
