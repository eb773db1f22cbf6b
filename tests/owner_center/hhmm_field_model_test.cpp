/*
 * Checks the two-way conversion between a time kept as 24-hour text and a 12-hour picker. The text
 * is the one stored value: read_clock12 parses it, hhmm_shows_text decides whether the picker or
 * the raw text is shown, and update_hhmm_text writes a pick back only if it differs from what was
 * read.
 */
#include "owner_center/hhmm_field_model.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(HhmmFieldModel, readable_times_show_as_twelve_hour_pickers) {
    const struct {
        const char* text;
        std::optional<Clock12> clock;
    } cases[] = {
        {"7:05", Clock12{7, 5, false}},
        {"07:05", Clock12{7, 5, false}},
        {"00:30", Clock12{12, 30, false}},
        {"12:00", Clock12{12, 0, true}},
        {"19:05", Clock12{7, 5, true}},
        {" 23:59 ", Clock12{11, 59, true}},
        {"25:00", std::nullopt},
        {"7.05", std::nullopt},
        {"7:05 pm", std::nullopt},
        {"", std::nullopt},
        {"7:60", std::nullopt},
    };
    for (const auto& [text, clock] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read_clock12(text), clock);
        // With nobody typing, text that does not read as a time stays visible as text, so the
        // owner can see and correct it.
        EXPECT_EQ(hhmm_shows_text(text, false), !clock.has_value());
    }
}

TEST(HhmmFieldModel, a_field_being_typed_into_keeps_its_text_mode_even_once_it_reads) {
    // This already reads as a time, but switching to the picker now would interrupt someone about
    // to type the last digit.
    EXPECT_TRUE(hhmm_shows_text("7:0", true));
    EXPECT_FALSE(hhmm_shows_text("7:0", false));
}

TEST(HhmmFieldModel, a_picker_change_rewrites_the_text_and_looking_does_not) {
    const struct {
        const char* text;
        Clock12 picked;
        const char* after;
    } cases[] = {
        {"7:05", Clock12{7, 5, false}, "7:05"},  // unchanged: the text stays exactly as it was
        {" 7:05", Clock12{7, 5, false}, " 7:05"},  {"7:05", Clock12{7, 5, true}, "19:05"},  // PM chosen
        {"12:00", Clock12{12, 0, false}, "00:00"},                                          // AM on 12:00 is midnight
        {"00:30", Clock12{12, 30, true}, "12:30"}, {"7:05", Clock12{8, 5, false}, "08:05"},
        {"7:05", Clock12{7, 75, false}, "07:59"},  // a dragged minute never rolls the hour over
    };
    for (const auto& [text, picked, after] : cases) {
        SCOPED_TRACE(text);
        std::string field = text;
        // The dereference needs a text that reads as a time, which holds for each row. A changed
        // pick is written in two-digit form, so 8:05 becomes 08:05, and PM adds 12 to hours below
        // 12.
        update_hhmm_text(field, *read_clock12(text), picked);
        EXPECT_EQ(field, after);
    }
}

}  // namespace
}  // namespace merovan
