/*
 * Builds a complete board record out of constant tables and texts. Each table of "HH:MM" texts
 * passes through sample_rows, which calls one of two row makers that differ only in how the time
 * is written. The instant is converted to local time once per build, and the clock, weekday, civil
 * date and next-time marks all come from that one result, so they cannot disagree around midnight.
 * Rows are built anew on every call, so no marks carry over from the previous one.
 */
#include "board/sample_data_provider.hpp"

#include "calendar/day_names.hpp"
#include "config/time_of_day.hpp"
#include "zmanim/time_text.hpp"

#include <array>
#include <utility>

namespace merovan {

namespace {

// Both views point at string literals, which live as long as the program, so the tables can be
// constexpr and own nothing.
struct SampleTime {
    std::string_view hh_mm;
    std::string_view label;
};

// Keep each table in ascending time order: mark_next_row takes the first row in list order that is
// not past, and nothing here sorts. At 12:20 the 12:35 row is marked; were 17:14 listed before it,
// that row would get the mark instead.
constexpr std::array<SampleTime, 10> sample_zmanim = {{
    {"05:36", "עלות השחר"},
    {"06:13", "הנחת תפילין"},
    {"07:05", "זריחת החמה"},
    {"09:35", "סזק\"ש אדמו\"ר הזקן"},
    {"12:10", "חצות היום"},
    {"12:35", "מנחה גדולה"},
    {"15:11", "מנחה קטנה"},
    {"16:15", "פלג המנחה"},
    {"17:14", "שקיעת החמה"},
    {"17:44", "צאת הכוכבים"},
}};

constexpr std::array<SampleTime, 7> sample_tefillos = {{
    {"06:30", "שחרית"},
    {"07:00", "שחרית"},
    {"07:45", "שחרית"},
    {"17:00", "מנחה חול"},
    {"17:50", "מעריב חול"},
    {"19:45", "מעריב חול"},
    {"21:30", "מעריב חול"},
}};

constexpr std::array<SampleTime, 4> sample_classes = {{
    {"06:15", "חסידות"},
    {"07:05", "חסידות"},
    {"19:00", "שיעור רמב\"ם"},
    {"20:00", "שיעור"},
}};

constexpr std::string_view sample_yom_chabad =
    "ט\"ו שבט - תש\"ו\n"
    "נוסד בית המדרש הראשון בעיר\n"
    "ובו למדו תלמידים רבים\n"
    "בהדרכת רב הקהילה";

constexpr std::string_view sample_hayom_yom_en =
    "When the first volume of the new commentary was ready for print, the students gathered each evening "
    "to read its pages aloud together…";

constexpr std::string_view sample_daily_study =
    "תניא: ט' - ל'\n"
    "ולכן אמרו חז\"ל - 60 - (קליפת ע\"י)\n"
    "רמב\"ם יומי: הל' מלכים פרק י\"ב\n"
    "רמב\"ם ג' פרקים: הל' מלכים פרק ד'\n"
    "ספר המצוות: מ\"ע קצא\n"
    "פרשת השבוע: מ\"ע קצא\n"
    "פרק תהלים: שיר של יום\n"
    "עליית התורה חומש";

constexpr std::string_view sample_yahrzeit =
    "יאצ\"ט מ' מרים בת יעקב ע\"ה\n"
    "כ\"ו שבט\n"
    "•";

// Turns a table's text into the time since midnight that orders and marks the rows.
std::chrono::nanoseconds sample_time_of_day(std::string_view hh_mm) {
    // The built-in texts always read; a slip in the tables above shows as midnight, not as a crash.
    return parse_hh_mm_untrimmed(hh_mm).value_or(std::chrono::minutes{0});
}

// N is deduced from the table, so one function serves tables of different lengths; make_row
// chooses the form of the time text.
template <std::size_t N>
std::vector<TimeRow> sample_rows(const std::array<SampleTime, N>& table,
                                 TimeRow (*make_row)(std::string_view, std::string_view)) {
    std::vector<TimeRow> rows;
    rows.reserve(N);
    for (const auto& entry : table) rows.push_back(make_row(entry.hh_mm, entry.label));
    return rows;
}

}  // namespace

// The text and the stored time come from one parse, so the row shown and the row marked agree. The
// text alone would not do for marking, as this form carries no am or pm.
TimeRow sample_time_row(std::string_view hh_mm, std::string_view label) {
    const auto time = sample_time_of_day(hh_mm);
    return TimeRow{zman_time_text(time), std::string(label), time, false};
}

TimeRow sample_time_row_ampm(std::string_view hh_mm, std::string_view label) {
    const auto time = sample_time_of_day(hh_mm);
    return TimeRow{schedule_time_text(time), std::string(label), time, false};
}

DisplayData SampleDataProvider::display_data(Instant effective_instant, std::string ticker_text) {
    const LocalDateTime local = to_local(zone_, effective_instant);
    // Taken from the local date, not the UTC one, which can be a day off near midnight.
    const std::chrono::weekday weekday{std::chrono::sys_days{local.date}};

    DisplayData data;
    data.clock_text = clock_time_text(local.time_of_day);
    data.weekday_en = std::string(weekday_en(weekday));
    data.weekday_he = std::string(weekday_he(weekday));
    data.rosh_chodesh_text = "ר\"ח ביום ג׳ וביום ד׳";
    data.parsha = "יתרו";
    data.hebrew_date = "ט״ו שבט תשפ״ו";
    data.civil_date = civil_date_text(local.date);
    data.holiday_text = "ראש השנה לאילנות";

    data.zmanim = sample_rows(sample_zmanim, &sample_time_row);
    data.tefillos = sample_rows(sample_tefillos, &sample_time_row_ampm);
    data.classes = sample_rows(sample_classes, &sample_time_row_ampm);
    // Each list is marked on its own once its rows exist. At 17:20 the marks fall on 17:44, 17:50
    // and 19:00; at 22:00 all three lists are past and none has a mark.
    mark_next_row(data.zmanim, local.time_of_day);
    mark_next_row(data.tefillos, local.time_of_day);
    mark_next_row(data.classes, local.time_of_day);

    data.yom_chabad = std::string(sample_yom_chabad);
    data.hayom_yom_title_he = std::string(hayom_yom_hebrew_title);
    data.hayom_yom_he = "…";
    data.hayom_yom_title_en = std::string(hayom_yom_english_title);
    data.hayom_yom_en = std::string(sample_hayom_yom_en);
    data.bottom_status = "משיב הרוח • ותן טל ומטר • א\"א תחנון";
    data.tehillim = "77-78";
    data.daily_study = std::string(sample_daily_study);
    data.mispalelim = {std::string(sample_yahrzeit), std::string()};
    data.ticker_text = std::move(ticker_text);
    return data;
}

}  // namespace merovan
