#include "calendar/hebrew_numeral.hpp"

#include <array>
#include <string_view>

namespace merovan {

namespace {

constexpr std::string_view geresh = "\u05F3";
constexpr std::string_view gershayim = "\u05F4";

constexpr std::array<std::string_view, 10> units = {"", "א", "ב", "ג", "ד", "ה", "ו", "ז", "ח", "ט"};
constexpr std::array<std::string_view, 10> tens = {"", "י", "כ", "ל", "מ", "נ", "ס", "ע", "פ", "צ"};
constexpr std::array<std::string_view, 4> hundreds = {"", "ק", "ר", "ש"};

/// Adds the geresh after a single letter or the gershayim before the last letter.
std::string with_mark(std::string letters) {
    // Every letter here is a two-byte UTF-8 sequence.
    if (letters.size() == 2) {
        return letters.append(geresh);
    }
    if (letters.size() > 2) {
        letters.insert(letters.size() - 2, gershayim);
    }
    return letters;
}

std::string plain_letters(unsigned n) {
    std::string letters;
    for (; n >= 400; n -= 400) {
        letters += "ת";
    }
    letters += hundreds[n / 100];
    letters += tens[n % 100 / 10];
    letters += units[n % 10];
    return letters;
}

}  // namespace

std::string hebrew_numeral(std::uint16_t n) {
    if (n == 15) {
        return with_mark("טו");
    }
    if (n == 16) {
        return with_mark("טז");
    }
    return with_mark(plain_letters(n));
}

std::string hebrew_year_numeral(int year) {
    const int rest = ((year % 1000) + 1000) % 1000;
    const unsigned last_two = static_cast<unsigned>(rest % 100);
    if (last_two == 15 || last_two == 16) {
        // Yod-he and yod-vav spell a name of God and are never written as a number.
        return with_mark(plain_letters(static_cast<unsigned>(rest) - last_two) + (last_two == 15 ? "טו" : "טז"));
    }
    return with_mark(plain_letters(static_cast<unsigned>(rest)));
}

}  // namespace merovan
