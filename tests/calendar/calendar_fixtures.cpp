/*
 * Loads the reference calendar tables from CSV files into typed records for the calendar tests.
 * Each public function reads its file on the first call: read_rows drops comments and blank lines
 * and splits the rest at commas, then the parse helpers turn the columns into dates, months and
 * lists. The result is kept in a function-local static, so later calls return the same vector.
 * Missing files, unknown month names and missing columns surface as exceptions from that first
 * call.
 */
#include "calendar_fixtures.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

namespace merovan::testing {

namespace {

// Keeps empty fields, so the column positions stay fixed. An empty text gives no fields at all.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, separator)) {
        fields.push_back(field);
    }
    // getline yields nothing after a final separator, so "a,b," would give two fields. The third,
    // empty one is added here; without it a row whose last column is blank would fail at
    // row.at(5).
    if (!text.empty() && text.back() == separator) {
        fields.emplace_back();
    }
    return fields;
}

/// The data lines of a fixture file (comment lines starting with '#' skipped), split at commas.
std::vector<std::vector<std::string>> read_rows(const char* name) {
    const std::string text = read_file(test_data_dir() / "calendar" / name);
    // An empty result is taken as a missing file, so a fixture that exists but has no content is
    // reported the same way.
    if (text.empty()) {
        throw std::runtime_error(std::string("missing fixture ") + name);
    }
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            rows.push_back(split(line, ','));
        }
    }
    return rows;
}

std::chrono::sys_days parse_date(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    // sscanf returns the number of converted fields, so "2026-01-17" gives 3, while "2026-01"
    // gives 2 and throws.
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3) {
        throw std::runtime_error("bad date " + text);
    }
    return std::chrono::sys_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

HebrewMonth parse_month(const std::string& token) {
    static const std::map<std::string, HebrewMonth> months = {
        {"Tishrei", HebrewMonth::tishrei}, {"Cheshvan", HebrewMonth::cheshvan}, {"Kislev", HebrewMonth::kislev},
        {"Teves", HebrewMonth::teves},     {"Shvat", HebrewMonth::shvat},       {"Adar", HebrewMonth::adar},
        {"AdarI", HebrewMonth::adar_1},    {"AdarII", HebrewMonth::adar_2},     {"Nissan", HebrewMonth::nissan},
        {"Iyar", HebrewMonth::iyar},       {"Sivan", HebrewMonth::sivan},       {"Tammuz", HebrewMonth::tammuz},
        {"Av", HebrewMonth::av},           {"Elul", HebrewMonth::elul},
    };
    // at throws std::out_of_range for an unknown name, so a misspelt month cannot pass as some
    // default.
    return months.at(token);
}

std::vector<std::string> parse_list(const std::string& text, char separator) {
    return text.empty() ? std::vector<std::string>{} : split(text, separator);
}

// Reads numbers separated by single spaces: "3 4" becomes {3, 4}, and an empty column becomes an
// empty list. stoi throws when a piece does not start with a number.
std::vector<int> parse_chapters(const std::string& text) {
    std::vector<int> chapters;
    for (const std::string& c : parse_list(text, ' ')) {
        chapters.push_back(std::stoi(c));
    }
    return chapters;
}

}  // namespace

const std::vector<FixtureDay>& fixture_days() {
    // Initialised once, even with several threads. If the loader throws, the static stays unset
    // and the next call reads the file again.
    static const std::vector<FixtureDay> days = [] {
        std::vector<FixtureDay> out;
        for (const auto& row : read_rows("days.csv")) {
            // Day kinds within one column are joined by '+', since the comma already separates the
            // columns.
            out.push_back(FixtureDay{parse_date(row.at(0)),
                                     HebrewDate{std::stoi(row.at(1)), parse_month(row.at(2)), std::stoi(row.at(3))},
                                     parse_list(row.at(4), '+'), parse_list(row.at(5), '+')});
        }
        return out;
    }();
    return days;
}

const std::vector<FixtureMolad>& fixture_molads() {
    static const std::vector<FixtureMolad> molads = [] {
        std::vector<FixtureMolad> out;
        for (const auto& row : read_rows("molad.csv")) {
            out.push_back(FixtureMolad{std::stoi(row.at(0)), parse_month(row.at(1)), row.at(2), std::stoi(row.at(3)),
                                       std::stoi(row.at(4)), std::stoi(row.at(5))});
        }
        return out;
    }();
    return molads;
}

const std::vector<FixtureShabbat>& fixture_shabbatot() {
    static const std::vector<FixtureShabbat> shabbatot = [] {
        std::vector<FixtureShabbat> out;
        for (const auto& row : read_rows("shabbatot.csv")) {
            out.push_back(FixtureShabbat{parse_date(row.at(0)), row.at(1), row.at(2), row.at(3),
                                         parse_chapters(row.at(4)), parse_chapters(row.at(5))});
        }
        return out;
    }();
    return shabbatot;
}

}  // namespace merovan::testing
