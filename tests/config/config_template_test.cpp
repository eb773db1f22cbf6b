// The shipped template config.standard.toml (at the repository's root): it reads into exactly the
// built-in configuration, holds the writer's lines for it in the writer's order, and names every key
// of the schema, so a key added to the schema cannot be left out of it. Keys whose built-in value
// cannot be written (an absent optional text, an empty list of records) are shown commented out in
// their own table.

#include "config/config_file.hpp"
#include "config/config_reader.hpp"
#include "config/config_schema.hpp"
#include "config/config_writer.hpp"
#include "toml/toml_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace merovan {
namespace {

std::string template_text() {
    std::ifstream in(MEROVAN_CONFIG_TEMPLATE, std::ios::binary);
    EXPECT_TRUE(in) << MEROVAN_CONFIG_TEMPLATE;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class T>
constexpr bool is_record_list = false;
template <ConfigRecord R>
constexpr bool is_record_list<std::vector<R>> = true;

std::string child_path(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Every field of `read` equals the same field of `built_in`, records compared key by key so that a
// difference names its dotted key.
template <ConfigRecord R>
void expect_same_fields(const R& read, const R& built_in, const std::string& path) {
    for_each_field<R>([&](auto, const auto& f) {
        const auto& value = read.*(f.member);
        const std::string key = child_path(path, f.key);
        if constexpr (ConfigRecord<std::remove_cvref_t<decltype(value)>>)
            expect_same_fields(value, built_in.*(f.member), key);
        else
            EXPECT_TRUE(value == built_in.*(f.member)) << key;
    });
}

TEST(ConfigTemplate, reads_into_exactly_the_built_in_configuration) {
    const std::string text = template_text();
    const auto read = parse_app_config_toml(text);
    ASSERT_TRUE(read.has_value()) << read.error().message;
    expect_same_fields(*read, AppConfig{}, "");
    // It loads as a configuration file does (migrated and validated) to the same, and so opens the
    // guided setup.
    const auto loaded = parse_config(text);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
    EXPECT_TRUE(*loaded == AppConfig{});
    EXPECT_FALSE(loaded->onboarding_completed);
}

// The lines that are neither blank nor comments.
std::vector<std::string> setting_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && !line.starts_with('#')) lines.push_back(line);
    return lines;
}

TEST(ConfigTemplate, holds_the_writers_lines_for_the_built_in_configuration_in_its_order) {
    const auto written = config_to_toml(AppConfig{});
    ASSERT_TRUE(written.has_value());
    const std::vector<std::string> expected = setting_lines(*written);
    const std::vector<std::string> actual = setting_lines(template_text());
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "setting line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size());
}

// The text of the table headed `header` in the template ("" for the keys before the first header),
// from its header line to the next one; empty when there is no such header.
std::string_view section_of(std::string_view text, std::string_view header) {
    std::size_t begin = 0;
    if (!header.empty()) {
        const std::string line = "\n" + std::string(header) + "\n";
        begin = text.find(line);
        if (begin == std::string_view::npos) return {};
        begin += 1;
    }
    std::size_t end = text.find("\n[", begin + 1);
    return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end + 1 - begin);
}

bool commented_out(std::string_view section, std::string_view key) {
    return section.find("\n# " + std::string(key) + " = ") != std::string_view::npos;
}

// Every key of R is in `table`, or is commented out in `section` where it cannot be written.
template <ConfigRecord R>
void expect_every_key(std::string_view text, const R& built_in, const toml::Value& table, const std::string& path,
                      std::string_view section) {
    for_each_field<R>([&](auto, const auto& f) {
        using T = std::remove_cvref_t<decltype(built_in.*(f.member))>;
        const std::string key = child_path(path, f.key);
        SCOPED_TRACE(key);
        const toml::Entry* entry = table.find(f.key);
        if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (!(built_in.*(f.member))) {
                EXPECT_EQ(entry, nullptr);
                EXPECT_TRUE(commented_out(section, f.key)) << "no \"# " << f.key << " = \" line in its table";
                return;
            }
        }
        ASSERT_NE(entry, nullptr) << "missing";
        if constexpr (ConfigRecord<T>) {
            ASSERT_EQ(entry->value.kind, toml::Kind::table);
            expect_every_key(text, built_in.*(f.member), entry->value, key, section_of(text, "[" + key + "]"));
        } else if constexpr (is_record_list<T>) {
            using Item = typename T::value_type;
            const T& items = built_in.*(f.member);
            ASSERT_EQ(entry->value.kind, toml::Kind::array);
            ASSERT_EQ(entry->value.elements.size(), items.size());
            const std::string_view item_section = section_of(text, "[[" + key + "]]");
            for (std::size_t i = 0; i < items.size(); ++i)
                expect_every_key(text, items[i], entry->value.elements[i], key, item_section);
            if (items.empty()) {
                // An example entry, commented out, in the table that holds the empty list.
                EXPECT_NE(section.find("\n# [[" + key + "]]\n"), std::string_view::npos);
                for_each_field<Item>([&](auto, const auto& item_field) {
                    EXPECT_TRUE(commented_out(section, item_field.key)) << "example lacks " << item_field.key;
                });
            }
        }
    });
}

TEST(ConfigTemplate, names_every_key_of_the_schema) {
    const std::string text = template_text();
    const auto document = toml::parse_document(text);
    ASSERT_TRUE(document.has_value()) << document.error().message;
    expect_every_key(text, AppConfig{}, *document, "", section_of(text, ""));
}

TEST(ConfigTemplate, every_table_has_a_heading_and_every_key_a_comment) {
    // The line before a table's header is its heading comment; the line before the first key of
    // each kind in a table is that key's comment (the later tables of an array need neither).
    const std::string text = template_text();
    std::istringstream in{text};
    std::string previous;
    std::vector<std::string> seen;  // the headers, and "header/key" of the keys, already explained
    std::string table;
    for (std::string line; std::getline(in, line); previous = line) {
        if (line.starts_with('[')) {
            table = line;
            if (std::find(seen.begin(), seen.end(), table) != seen.end()) continue;
            seen.push_back(table);
            EXPECT_TRUE(previous.starts_with("# ")) << line << " has no heading";
            continue;
        }
        const std::size_t equals = line.find(" = ");
        if (line.starts_with('#') || line.starts_with(' ') || equals == std::string::npos) continue;
        const std::string kind = table + "/" + line.substr(0, equals);
        if (std::find(seen.begin(), seen.end(), kind) != seen.end()) continue;
        seen.push_back(kind);
        EXPECT_TRUE(previous.starts_with("# ")) << kind << " has no comment";
    }
}

}  // namespace
}  // namespace merovan
