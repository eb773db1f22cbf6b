/*
 * Checks the store of shaped texts the board keeps between frames: Hebrew is shaped once and then
 * reused, and other text is handed back as the caller's own bytes.
 */
#include "panels/board_contents.hpp"

#include "text/bidi_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

TEST(BoardContents, hebrew_titles_are_shaped_once_and_kept) {
    BoardContents contents;
    const std::string title = "יהדות בהיסטוריה";
    const std::string_view first = contents.shaped(title);
    EXPECT_EQ(first, shape_bidi_text(title));
    EXPECT_NE(first, title);
    // Another text in between shows that more than the latest one is kept.
    contents.shaped("Zmanim");
    const std::string_view again = contents.shaped(title);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again.data(), first.data());  // the kept text, not shaped anew
}

TEST(BoardContents, a_text_without_hebrew_comes_back_as_it_is) {
    BoardContents contents;
    const std::string title = "Jewish History";
    EXPECT_EQ(contents.shaped(title).data(), title.data());
}

TEST(BoardContents, many_different_texts_are_still_shaped_right) {
    BoardContents contents;
    // 200 distinct countdown-like texts, as a ticking clock would produce, must each get their own
    // shaping.
    for (int second = 0; second < 200; ++second) {
        const std::string text = "סוף זמן ק\"ש בעוד 00:" + std::to_string(second);
        ASSERT_EQ(contents.shaped(text), shape_bidi_text(text)) << second;
    }
}

}  // namespace
}  // namespace merovan
