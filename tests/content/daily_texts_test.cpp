#include "content/daily_texts.hpp"

#include "content/dataset_text.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

// Each field set here has its own text, so a mixed-up field shows in the result. Two carry
// something to be cleaned: a long dash in the English text and a link line in the history text.
ContentConfig configured_content() {
    ContentConfig content;
    content.yom_chabad_he = "יום חב״ד מהקובץ";
    content.hayom_yom_he = "היום יום מההגדרות";
    content.hayom_yom_en = "Hayom Yom from the settings \u2014 configured";
    content.shiurei_limud_he = "שיעורים מההגדרות";
    content.jewish_history_he = "היסטוריה\nLinks: x";
    content.daily_thought_he = "מחשבה מההגדרות";
    content.laws_and_customs_he = "הלכות מההגדרות";
    content.mispalelim_he = {"פלוני", "אלמוני"};
    content.bottom_status_he = "הודעה • שניה";
    return content;
}

TEST(DailyTexts, the_configured_content_when_no_file_gives_a_text) {
    const DailyTexts texts = select_daily_texts(std::nullopt, std::nullopt, configured_content(), false);
    EXPECT_EQ(texts.yom_chabad, "יום חב״ד מהקובץ");
    EXPECT_EQ(texts.hayom_yom_he, "היום יום מההגדרות");
    EXPECT_EQ(texts.hayom_yom_en, "Hayom Yom from the settings - configured");  // cleaned
    // Nothing in these settings supplies this field or ticker_text, so without an override they
    // stay unset, which is different from empty.
    EXPECT_EQ(texts.tehillim, std::nullopt);
    EXPECT_EQ(texts.daily_study, "שיעורים מההגדרות");
    EXPECT_EQ(texts.jewish_history_fallback, "היסטוריה");  // link line filtered
    EXPECT_EQ(texts.daily_thought, "מחשבה מההגדרות");
    EXPECT_EQ(texts.laws_and_customs, "הלכות מההגדרות");
    EXPECT_EQ(texts.mispalelim, (std::vector<std::string>{"פלוני", "אלמוני"}));
    EXPECT_EQ(texts.ticker_text, std::nullopt);
    EXPECT_EQ(texts.bottom_status, "הודעה • שניה");
}

TEST(DailyTexts, the_override_wins_over_dataset_and_content_even_when_empty) {
    DayOverrides o;
    // An empty string or list that is set counts as an answer and ends the search; an unset field
    // goes on to the next source. That is why the checks below expect "" and not nullopt.
    o.yom_chabad_he = "";
    o.hayom_yom_en = "Override English";
    o.tehillim_he = "תהלים א-ה";
    o.shiurei_limud_he = "שיעור";
    o.jewish_history_he = "Read more: x\nהיסטוריה ביום";
    o.daily_thought_he = "";  // blanks the field although the settings have text
    o.laws_and_customs_he = "הלכה";
    o.mispalelim_he = std::vector<std::string>{};
    o.ticker_text = "Day ticker";
    o.bottom_status_he = "";
    const HayomYomDataset d{"עברית מהמאגר", "English from the dataset"};

    const DailyTexts texts = select_daily_texts(o, d, configured_content(), false);
    EXPECT_EQ(texts.yom_chabad, "");
    EXPECT_EQ(texts.hayom_yom_he, "עברית מהמאגר");  // no override key: the dataset
    EXPECT_EQ(texts.hayom_yom_en, "Override English");
    EXPECT_EQ(texts.tehillim, "תהלים א-ה");
    EXPECT_EQ(texts.daily_study, "שיעור");
    EXPECT_EQ(texts.jewish_history_fallback, "היסטוריה ביום");
    EXPECT_EQ(texts.daily_thought, "");
    EXPECT_EQ(texts.laws_and_customs, "הלכה");
    EXPECT_EQ(texts.mispalelim, std::vector<std::string>{});
    EXPECT_EQ(texts.ticker_text, "Day ticker");
    EXPECT_EQ(texts.bottom_status, "");
}

TEST(DailyTexts, the_dataset_wins_over_content_and_is_cleaned) {
    // The Hebrew text loses its byte-order mark, its heading and two lesson lines. The English one
    // loses its lesson lines, the date heading and the reference number 2.
    const HayomYomDataset d{"\uFEFFיום ב\nשיעורים: חומש\nתהלים: א\n\nטקסט היום",
                            "Torah lessons: x\nTehillim: y\n\nMonday 3 Adar\nThe text.2 More"};
    const DailyTexts texts = select_daily_texts(std::nullopt, d, configured_content(), false);
    EXPECT_EQ(texts.hayom_yom_he, "טקסט היום");
    EXPECT_EQ(texts.hayom_yom_en, "The text. More");
    // A dataset record without a key leaves the settings' text.
    const DailyTexts partial =
        select_daily_texts(std::nullopt, HayomYomDataset{std::nullopt, "E"}, configured_content(), false);
    EXPECT_EQ(partial.hayom_yom_he, "היום יום מההגדרות");
    EXPECT_EQ(partial.hayom_yom_en, "E");
}

// The dataset's Hebrew text on a day of Adar in a common year: the Adar I entry, then the English and
// the Hebrew Adar II entries.
constexpr std::string_view adar_he =
    "יום שני ג אדר א\n"
    "שיעורים: חומש\nתהלים: יח-כב\n\n"
    "דבר אדר ראשון.\n"
    "Monday 3 Adar II 5784\n"
    "The Adar II teaching.\n"
    "Compiled and arranged by the Rebbe\n"
    "יום שני ג אדר שני\n"
    "שיעורים: חומש\nתהלים: יח-כב\n\n"
    "דבר אדר שני.\n";
constexpr std::string_view adar_en = "Torah lessons: x\nTehillim: y\n\nMonday 3 Adar I\nThe Adar I teaching.";

// The Hebrew text is divided at the English and at the Hebrew Adar II heading. The middle part
// supplies the second half of the English result and ends at the "Compiled and arranged" line.
// Headings and lesson lines are gone from each part before the labels are put in front.
TEST(DailyTexts, adar_of_a_common_year_shows_both_entries) {
    const HayomYomTexts texts = compose_hayom_yom(adar_he, adar_en, true);
    EXPECT_EQ(texts.he, "אדר א׳:\nדבר אדר ראשון.\n\nאדר ב׳:\nדבר אדר שני.");
    EXPECT_EQ(texts.en, "Adar I:\nThe Adar I teaching.\n\nAdar II:\nThe Adar II teaching.");
}

TEST(DailyTexts, adar_composition_needs_both_headings_in_order) {
    struct Case {
        std::string_view name;
        // The text is owned here, because `without` returns a temporary string and a view of it
        // would be left dangling.
        std::string he;
        bool adar;
    };
    const std::string he(adar_he);
    const auto without = [&](std::string_view line) {
        std::string out = he;
        // The + 1 takes the line break as well. The line must occur in the text, since erase
        // throws std::out_of_range when find gives npos.
        out.erase(out.find(line), line.size() + 1);
        return out;
    };
    const Case cases[] = {
        {"not a day of Adar in a common year", he, false},
        {"no English heading", without("Monday 3 Adar II 5784"), true},
        {"no Hebrew heading", without("יום שני ג אדר שני"), true},
        {"English heading on the first line", "Monday 3 Adar II\nThe Adar II teaching.\nיום ג אדר שני\nדבר.", true},
        {"Hebrew heading before the English one", "דבר.\nיום ג אדר שני\nדבר ב.\nMonday 3 Adar II\nText.", true},
        {"a stop line right after the English heading",
         "דבר.\nMonday 3 Adar II\nCompiled and arranged by\nיום ג אדר שני\nדבר ב.", true},
        {"nothing after the Hebrew heading", "דבר.\nMonday 3 Adar II\nText.\nיום ג אדר שני\n  ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HayomYomTexts texts = compose_hayom_yom(c.he, adar_en, c.adar);
        // When the headings do not fit, neither language gets Adar labels. Both come out as on a
        // day outside Adar, each cleaned as one text by its own function.
        EXPECT_EQ(texts.he, clean_dataset_text(c.he));
        EXPECT_EQ(texts.en, normalize_dataset_paragraphs(adar_en));
    }
}

TEST(DailyTexts, adar_hebrew_and_english_are_composed_independently) {
    // The English selection is empty: only the Hebrew text is composed.
    const HayomYomTexts texts = compose_hayom_yom(adar_he, "", true);
    EXPECT_TRUE(texts.he.starts_with("אדר א׳:\n"));
    // The English Adar II entry inside the Hebrew text is not shown when there is no English text
    // to stand before it.
    EXPECT_EQ(texts.en, "");

    // "Shabbat" opens an English heading here, and a FOOTNOTES line ends the English entry.
    const HayomYomTexts shabbat = compose_hayom_yom(
        "דבר.\nShabbat 7 Adar Sheni\nEnglish text.\n  FOOTNOTES\nnote\nיום ז אדר ב\nדבר ב.", "Other English", true);
    EXPECT_EQ(shabbat.he, "אדר א׳:\nדבר.\n\nאדר ב׳:\nדבר ב.");
    EXPECT_EQ(shabbat.en, "Adar I:\nOther English\n\nAdar II:\nEnglish text.");
}

TEST(DailyTexts, adar_of_common_year_from_the_hebrew_date) {
    struct Case {
        HebrewDate date;
        bool expected;
    };
    // 5784 % 19 = 8 is a leap year with two Adars, and 5786 % 19 = 10 is a common one. 3763 % 19 =
    // 1 is a common year too, so its false result comes from a lower limit on the year, with 3764
    // accepted.
    const Case cases[] = {
        {{5786, HebrewMonth::adar, 5}, true},    {{5784, HebrewMonth::adar_1, 5}, false},
        {{5784, HebrewMonth::adar_2, 5}, false}, {{5786, HebrewMonth::nissan, 5}, false},
        {{3764, HebrewMonth::adar, 1}, true},    {{3763, HebrewMonth::adar, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.year);
        EXPECT_EQ(is_adar_of_common_year(c.date), c.expected);
    }
}

}  // namespace
}  // namespace merovan
